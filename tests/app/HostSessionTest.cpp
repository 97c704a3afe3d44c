/*
 * Drives a host session from start-up through scripted commands and checks the text, errors, exit
 * status and device state that result. The tests start a session, feed it lines through runScript
 * by way of runLines, and compare the captured streams or query the session's device and settings
 * host. State lives in the session, so commands from an earlier runLines call still count in a
 * later one. Start-up failures and state files are tested with temporary folders, and a
 * parameterized suite pins the exact error text of bad commands.
 */
#include "app/HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/foundation/FileIO.h"
#include "tests/support/TemporaryDirectory.h"

namespace elvo::host {
namespace {

// The two streams are kept apart, so a test can check that a failing line wrote its message to the
// error stream and not to the output.
struct Run {
    std::string out;
    std::string err;
    int status;
};

// Error messages start with the name passed here, which is why the tests expect the prefix
// "script.elvo:" followed by a line number. With echo on, the commands themselves also appear in
// the output.
Run runLines(HostSession& session, const std::string& lines, bool echo = false) {
    std::istringstream in(lines);
    std::ostringstream out;
    std::ostringstream err;
    int status = runScript(session, in, "script.elvo", out, err, echo);
    return {out.str(), err.str(), status};
}

// A failed start is recorded as a test failure but does not stop the test, so the returned pointer
// can be null.
std::unique_ptr<HostSession> startDefault() {
    auto started = HostSession::start({});
    EXPECT_EQ(started.error, "");
    return std::move(started.session);
}

// Streams the whole file into a string without changing it. A file that cannot be opened yields an
// empty string.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostSession, StartsThePaneSelectedOnTheDefaultDevice) {
    auto session = startDefault();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->settingsHost().isSelected());
    EXPECT_TRUE(session->settingsHost().pane());
    // rfind with start position 0 can match only at the very beginning, so this is a prefix check;
    // the rest of the screen may vary.
    EXPECT_EQ(session->screen().rfind("NavigationStack path=[]", 0), 0u) << session->screen();
}

// Covers both ways to fail: a profile name with no matching file, whose error names the file with
// its .json ending, and a readable file with a value of the wrong type, whose error gives the
// dotted path of the field.
TEST(HostSession, ABadProfileIsAnErrorThatNamesIt) {
    auto missing = HostSession::start({"no-such-profile", std::nullopt});
    EXPECT_FALSE(missing.session);
    EXPECT_NE(missing.error.find("no-such-profile.json"), std::string::npos) << missing.error;

    testing::TemporaryDirectory folder;
    std::ofstream(folder / "bad.json") << R"({"assistant": {"enabled": "yes"}})";
    auto illTyped = HostSession::start({(folder / "bad.json").string(), std::nullopt});
    EXPECT_FALSE(illTyped.session);
    EXPECT_NE(illTyped.error.find("assistant.enabled"), std::string::npos) << illTyped.error;
}

TEST(HostSession, AnUnreadableStateFileIsAnErrorAndStaysAsItWas) {
    testing::TemporaryDirectory folder;
    auto file = folder / "state.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the session opens it.
    std::ofstream(file) << "{not json";
    auto started = HostSession::start({"default", file});
    EXPECT_FALSE(started.session);
    EXPECT_NE(started.error.find(file.string()), std::string::npos) << started.error;
    // The broken text must survive byte for byte, so a failed start may not replace the user's
    // file with a fresh state.
    EXPECT_EQ(contents(file), "{not json");
}

// The first session is destroyed at the end of the inner block before the second one opens the
// same file, so the value can reach the second only through that file.
TEST(HostSession, KeepsWhatAnotherProcessWroteInTheStateFileForTheNextRun) {
    testing::TemporaryDirectory folder;
    auto file = folder / "state.json";
    {
        auto started = HostSession::start({"default", file});
        ASSERT_TRUE(started.session) << started.error;
        auto run = runLines(*started.session, "blocklist learn com.example.notes\n");
        EXPECT_EQ(run.status, 0) << run.err;
    }
    auto started = HostSession::start({"default", file});
    ASSERT_TRUE(started.session) << started.error;
    auto run =
        runLines(*started.session, "read com.ostrel.suggestions ElvoCanLearnFromAppBlacklist\n");
    EXPECT_EQ(run.out,
              "com.ostrel.suggestions ElvoCanLearnFromAppBlacklist = (com.example.notes)\n");
}

// Reading a value back shows how it is printed: the JSON list [1, "two"] becomes (1, two), true
// becomes 1, and a key written as null is removed and reads as nil. The commands without output
// are checked on the device itself.
TEST(HostSession, WorldCommandsChangeTheDevice) {
    auto session = startDefault();
    auto run = runLines(
        *session,
        "lid closed\n"
        "network down\n"
        "write com.example.app Flag true\n"
        "write com.example.app List [1, \"two\"]\n"
        "read com.example.app List\n"
        "availability settings {\"status\": \"unavailable\", \"reasons\": [\"accessNotGranted\"]}\n"
        "read com.example.app Flag\n"
        "write com.example.app Flag null\n"
        "read com.example.app Flag\n"
        "headphones connect Earbuds compact\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "com.example.app List = (1, two)\ncom.example.app Flag = 1\ncom.example.app Flag = nil\n");
    EXPECT_TRUE(session->device().clamshell().isInClamshellMode());
    EXPECT_FALSE(session->device().network().isNetworkAvailable());
    auto headphones = session->device().voiceTriggerDevices().connectedCapableHeadphones();
    ASSERT_TRUE(headphones);
    EXPECT_EQ(headphones->name, "Earbuds");
}

TEST(HostSession, LogCallsPrintsTheServiceCallsSinceItWasLastAsked) {
    auto session = startDefault();
    // Takes the calls made during start-up out of the log first, so that the next script sees just
    // what the toggle caused.
    ASSERT_EQ(runLines(*session, "log calls\n").status, 0);
    auto run = runLines(*session, "toggle Elvo\nlog calls AssistantSetupDialogs\nlog calls\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("AssistantSetupDialogs.showDisable() on ", 0), 0u) << run.out;
    // The filtered request prints one line and the unfiltered one after it adds nothing, so a
    // single newline is expected in the whole output.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "asked once, printed once";
}

TEST(HostSession, WaitMovesTheDeviceClock) {
    auto session = startDefault();
    auto before = platform::Platform::current().clock().now();
    ASSERT_EQ(runLines(*session, "wait 2.5\n").status, 0);
    EXPECT_DOUBLE_EQ(platform::Platform::current().clock().now(), before + 2.5);
}

// The error text leaves out the "script.elvo:2: " prefix, which the test adds itself.
struct ErrorCase {
    std::string script;
    std::string error;  // the whole line on standard error
};

class HostSessionErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each bad line stops the script with the line's number and what was expected; the lines after
// it do not run.
TEST_P(HostSessionErrors, NameTheLineAndWhatWasExpected) {
    auto session = startDefault();
    auto run = runLines(*session, "show\n" + GetParam().script + "\nread d k\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "script.elvo:2: " + GetParam().error + "\n");
    EXPECT_EQ(run.out.find("d k = "), std::string::npos) << "the script went on";
}

// Each case gets a new default session, and several rely on that: nothing has been changed to
// undo, no confirmation waits, no field has the keyboard focus and the pane is already selected.
// The nan case matters because comparisons with NaN are false, so a plain test for "below 0 or
// above 86400" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostSessionErrors,
    ::testing::Values(
        ErrorCase{"flip x", "unknown command \"flip\"; expected one of the commands `help` lists"},
        ErrorCase{"toggle", "toggle: expected toggle TARGET"},
        ErrorCase{"read a b c", "read: expected read DOMAIN KEY"},
        ErrorCase{"tap \"open", "column 5: expected a closing \" for the quoted text"},
        ErrorCase{"wait -1",
                  "wait: \"-1\" is not a time; expected a number of seconds from 0 to "
                  "86400"},
        ErrorCase{"wait nan",
                  "wait: \"nan\" is not a time; expected a number of seconds from 0 "
                  "to 86400"},
        ErrorCase{"lid ajar", "lid: expected lid open|closed"},
        ErrorCase{"write d k {",
                  "write: the value is not valid JSON (line 1, column 2); expected "
                  "a JSON value (null removes the preference)"},
        ErrorCase{"display connect not-a-uuid",
                  "display: \"not-a-uuid\" is not a display identifier; expected a UUID"},
        ErrorCase{"confirm disable yes", "confirm: no disable confirmation waits"},
        ErrorCase{"undo", "undo: there is nothing to undo"},
        ErrorCase{"tap Nowhere",
                  "tap: nothing on screen is called \"Nowhere\"; expected an accessibility "
                  "identifier, a text or a kind that `show` prints"},
        ErrorCase{"record cmd+k",
                  "record: no key-recording field is being edited; expected the custom shortcut "
                  "field to have the keyboard focus"},
        ErrorCase{"select", "select: the pane is selected already"},
        ErrorCase{"availability settings {\"status\": \"gone\"}",
                  "availability: command 'availability': field 'status': expected \"available\", "
                  "\"restricted\", \"unavailable\" or \"other\""}));

TEST(HostSession, AnUnselectedPaneTakesNoInput) {
    auto session = startDefault();
    auto run = runLines(*session, "unselect\nshow\ntoggle x\n");
    EXPECT_EQ(run.out, "The pane is not selected.\n");
    EXPECT_EQ(run.err,
              "script.elvo:3: toggle: the pane is not selected (expected `select` first)\n");
}

TEST(HostSession, EchoesCommandsAsATranscriptAndStopsAtQuit) {
    auto session = startDefault();
    // The comment line is not echoed. The final flip is an unknown command that would give status
    // 1, so status 0 shows that quit ended the script before reaching it.
    auto run = runLines(*session, "# start\nhelp \"wait\"\nquit\nflip\n", true);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "> help \"wait\"\nwait SECONDS: let time pass on the device's clock\n> quit\n");
}

// The tap is addressed by accessibility identifier, and the opened help page is reported as script
// output, where the test can read it.
TEST(HostSession, TheHelpButtonOpensTheHelpViewer) {
    auto session = startDefault();
    auto run = runLines(*session, "tap HelpButton\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Help viewer: anchor \"mchl3fd7fc15\" in book \"com.ostrel.help.system\"\n");
}

}  // namespace
}  // namespace elvo::host
