/*
 * Checks by example how a command line is split into words, how a key combination is read, and
 * where the state file is placed. The results carry both a value and an error text, so the tests
 * look at the value for good input and at a fragment of the error for bad input, which leaves the
 * rest of the wording free to change.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "app/KeyCombination.h"
#include "app/StateLocation.h"
#include "platform/keyboard/HotKeyConstants.h"

namespace elvo::host {
namespace {

struct LineCase {
    std::string line;
    std::vector<std::string> words;  // empty: no command
    std::string error;               // part of the error, when the line is not a command
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, SplitsWordsOrSaysWhatWasExpected) {
    const auto& c = GetParam();
    auto parsed = parseCommandLine(c.line);
    // Cases that expect an error also have empty words, so they must be told apart first from
    // lines that hold no command.
    if (!c.error.empty()) {
        EXPECT_FALSE(parsed.command);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        return;
    }
    ASSERT_EQ(parsed.error, "");
    if (c.words.empty()) {
        EXPECT_FALSE(parsed.command);
        return;
    }
    ASSERT_TRUE(parsed.command);
    std::vector<std::string> words{parsed.command->name};
    words.insert(words.end(), parsed.command->arguments.begin(), parsed.command->arguments.end());
    EXPECT_EQ(words, c.words);
}

// A # opens a comment at the start of a word but not inside one: the end of the toggle line is
// dropped, while a#b stays whole. Empty quotes still count as a word, so the write line gives
// four. In the last case the raw string holds a backslash followed by the letter n, not a line
// break, and that pair is rejected.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(LineCase{"", {}, ""}, LineCase{"   \t ", {}, ""},
                      LineCase{"# a comment", {}, ""},
                      LineCase{"toggle  elvo-toggle\t# why", {"toggle", "elvo-toggle"}, ""},
                      LineCase{R"(pick "Keyboard shortcut" "Hold Command Space")",
                               {"pick", "Keyboard shortcut", "Hold Command Space"},
                               ""},
                      LineCase{R"(press "Say \"Hi\" \\ now")", {"press", R"(Say "Hi" \ now)"}, ""},
                      LineCase{R"(write d k "")", {"write", "d", "k", ""}, ""},
                      LineCase{"reveal a#b", {"reveal", "a#b"}, ""},
                      LineCase{R"(write d k {"a":1})", {}, "quote only at the start"},
                      LineCase{R"(tap "Elvo)", {}, "closing \""},
                      LineCase{R"(tap "Elvo"x)", {}, "blank after the quoted text"},
                      LineCase{R"(tap "a\n")", {}, "after a backslash"}));

// A command that takes the rest of its line gets it as it stands: quotes, blanks and "#" kept.
TEST(CommandLine, TheRawTailOfALineIsOneArgument) {
    // The returned number is how many ordinary arguments come before the raw tail; no value means
    // normal splitting.
    auto tailAfterOne = [](std::string_view name) -> std::optional<std::size_t> {
        return name == "write" ? std::optional<std::size_t>(1) : std::nullopt;
    };
    // The quoted word is the first argument; the rest becomes the second, with the blanks around
    // it trimmed and those inside kept.
    auto parsed = parseCommandLine(R"(  write "a key"  ["x", "y #1"]  )", tailAfterOne);
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->arguments, (std::vector<std::string>{"a key", R"(["x", "y #1"])"}));
    auto other = parseCommandLine(R"(read ["x", "y"])", tailAfterOne);
    EXPECT_FALSE(other.command) << "other commands split their words";
    // A line that ends before the tail is still a command, just without the tail argument.
    auto short_ = parseCommandLine("write k", tailAfterOne);
    ASSERT_TRUE(short_.command);
    EXPECT_EQ(short_.command->arguments, std::vector<std::string>{"k"});
}

TEST(KeyCombination, ReadsModifiersAndOneKey) {
    namespace flag = platform::keyboard::modifierFlag;
    // Mixed case is accepted, and the character comes back in lower case.
    auto keys = parseKeyCombination("Cmd+Shift+K");
    ASSERT_TRUE(keys.keys) << keys.error;
    EXPECT_EQ(keys.keys->characters, "k");
    EXPECT_EQ(keys.keys->keyCode, 40);
    EXPECT_EQ(keys.keys->modifierFlags, flag::command | flag::shift);

    auto space = parseKeyCombination("fn+ctrl+option+space");
    ASSERT_TRUE(space.keys) << space.error;
    EXPECT_EQ(space.keys->keyCode, platform::keyboard::virtualKeySpace);
    EXPECT_EQ(space.keys->modifierFlags, flag::function | flag::control | flag::option);

    // In order: nothing at all, no key, an empty modifier, an unknown one, a repeated one,
    // modifiers alone, and two letters as the key.
    for (std::string bad : {"", "cmd+", "+k", "hyper+k", "cmd+cmd+k", "cmd+shift", "cmd+kk"}) {
        auto parsed = parseKeyCombination(bad);
        EXPECT_FALSE(parsed.keys) << bad;
        EXPECT_NE(parsed.error.find("expected modifiers"), std::string::npos) << parsed.error;
    }
}

TEST(StateLocation, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(*stateLocation("/x/state", "/home/u").directory, "/x/state/elvo-settings");
    EXPECT_EQ(stateLocation("/x/state", "/home/u").stateFile(),
              "/x/state/elvo-settings/state.json");
    // An empty or relative XDG_STATE_HOME does not count.
    EXPECT_EQ(*stateLocation("relative", "/home/u").directory,
              "/home/u/.local/state/elvo-settings");
    EXPECT_EQ(*stateLocation("", "/home/u").directory, "/home/u/.local/state/elvo-settings");
    EXPECT_EQ(*stateLocation(nullptr, "/home/u").directory, "/home/u/.local/state/elvo-settings");
    // With neither directory known there is no path, and the error must mention --state.
    auto none = stateLocation(nullptr, nullptr);
    EXPECT_FALSE(none.directory);
    EXPECT_NE(none.error.find("--state"), std::string::npos);
}

}  // namespace
}  // namespace elvo::host
