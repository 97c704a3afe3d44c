/*
 * Checks how a log line is put together from function name, tags and message, and how tag sets
 * behave as values. Each line test logs through Log and reads the entry back from the test
 * platform. The tag texts sit in a cache shared by the whole process, so tests that look at its
 * size reset it first.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "tests/support/TestPlatform.h"

namespace {

using elvo::Log;
using LogType = elvo::Log::LogType;

// One row: the tags, the message and the whole line expected for the function "init()".
struct LineCase {
    LogType tags;
    const char* message;
    const char* expected;
};

class LogLineTest : public ::testing::TestWithParam<LineCase> {};

// Parts are joined by single spaces, and an empty part adds none. The size check stops the test
// before entries[0] is read from an empty list.
TEST_P(LogLineTest, BuildsTheLineFromFunctionTagsAndMessage) {
    elvo::testing::TestPlatform test;
    const auto& c = GetParam();
    Log::info(c.tags, "init()", c.message);
    auto entries = test.log().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, c.expected);
    EXPECT_EQ(entries[0].subsystem, "com.ostrel.elvo");
    EXPECT_EQ(entries[0].category, "Client");
    EXPECT_EQ(entries[0].level, platform::log::Level::Info);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LogLineTest,
    ::testing::Values(LineCase{LogType::settings, "", "init() #settings"},
                      LineCase{LogType{}, "", "init()"},
                      LineCase{LogType{}, "hello", "init() hello"},
                      LineCase{{LogType::settings, LogType::voiceDownloads},
                               "m",
                               "init() #settings #voiceDownloads m"},
                      LineCase{{LogType::voiceDownloads, LogType::viewModel, LogType::settings},
                               "",
                               "init() #settings #viewModel #voiceDownloads"},
                      LineCase{LogType{8}, "", "init()"},
                      // Outside text never starts a line of its own.
                      LineCase{LogType{}, "a\nb\r\tc", "init() a\\nb\\r\\tc"},
                      LineCase{LogType{}, "\x1b[31m\x7f \\n", "init() \\u001b[31m\\u007f \\n"},
                      LineCase{LogType{}, "\u0085 \u00e9 \U0001F600",
                               "init() \\u0085 \u00e9 \U0001F600"},
                      LineCase{LogType{9}, "", "init() #settings"}));

// 8 has no text and leaves the cache empty; 9 has the text of settings and adds one entry.
TEST(Log, UnknownBitsAreNotCachedButAreKeptInTheKey) {
    elvo::testing::TestPlatform test;
    Log::resetTagCache();
    EXPECT_FALSE(LogType{8}.tagString());
    EXPECT_EQ(Log::tagCacheSize(), 0u);
    EXPECT_EQ(LogType{9}.tagString(), "#settings");
    EXPECT_EQ(Log::tagCacheSize(), 1u);
}

// The tag text is made before the level is checked, so the dropped fault fills the cache and the
// notice with the same tags adds nothing.
TEST(Log, ADisabledLevelEmitsNothingButFillsTheCache) {
    elvo::testing::TestPlatform test;
    Log::resetTagCache();
    test.platform().logSystem().setEnabled(platform::log::Level::Fault, false);
    Log::fault(LogType::viewModel, "f()", "dropped");
    Log::notice(LogType::viewModel, "g()", "kept");
    auto entries = test.log().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "g() #viewModel kept");
    EXPECT_EQ(entries[0].level, platform::log::Level::Default);
    EXPECT_EQ(Log::tagCacheSize(), 1u);
}

TEST(Log, ATagSetKeysUnorderedContainers) {
    std::unordered_map<LogType, std::string> names;
    names[{LogType::settings, LogType::voiceDownloads}] = "downloads";
    names[LogType::viewModel] = "sinks";
    // The same set built another way finds the same entry.
    EXPECT_EQ(names.at(LogType{5}), "downloads");
    EXPECT_EQ(names.at(LogType::viewModel | LogType{}), "sinks");
    EXPECT_FALSE(names.contains(LogType::settings));

    // settings and 1 are the same set, while 9 differs by its unnamed bit although its text is
    // equal; with the empty set that makes three.
    std::unordered_set<LogType> seen{LogType::settings, LogType{1}, LogType{9}, LogType{}};
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::hash<LogType>{}(LogType{3}),
              std::hash<LogType>{}(LogType::settings | LogType::viewModel));
}

}  // namespace
