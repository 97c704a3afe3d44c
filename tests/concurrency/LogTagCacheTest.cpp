/*
 * Checks the log's cache of tag texts when many threads use it at once. A latch releases the
 * threads together, they log through the shared static cache, and the captured lines are then
 * counted by text. Counting works because the order of lines from different threads is open, while
 * their number and wording are not. The cache outlives a single test, so it has to be reset before
 * its size means anything.
 */
#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::Log;
using LogType = elvo::Log::LogType;

// Both the latch and the number of threads started use this value; if they differed, the threads
// could wait forever.
constexpr int kThreads = 8;

// Runs `body(thread)` on kThreads threads released at the same moment.
template <class Body>
void runTogether(Body body) {
    // The body and the latch are captured by reference, which is sound because the threads are
    // joined before this function returns.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&start, &body, t] {
            start.arrive_and_wait();
            body(t);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

TEST(LogTagCache, ThreadsLoggingTheSameNewTagSetAtOnceWriteCorrectLinesAndOneEntry) {
    elvo::testing::TestPlatform test;
    const LogType tags{LogType::settings, LogType::voiceDownloads};
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        // Empties the cache so that in every round the threads race to insert the same missing
        // entry, not just in the first one.
        Log::resetTagCache();
        runTogether([&](int thread) {
            Log::info(tags, "download(voice:)", "thread " + std::to_string(thread));
        });
        ASSERT_EQ(Log::tagCacheSize(), 1u) << "round " << round;
    }
    auto messages = test.log().messages("com.ostrel.elvo");
    // 50 rounds with 8 threads make 400 lines; a lost or doubled line changes the total.
    ASSERT_EQ(messages.size(), std::size_t{kRounds * kThreads});
    std::map<std::string, int> counts;
    for (const auto& message : messages) {
        ++counts[message];
    }
    // Exactly eight different texts means that no line was garbled, since a damaged one would add
    // a ninth key.
    ASSERT_EQ(counts.size(), std::size_t{kThreads});
    for (int thread = 0; thread < kThreads; ++thread) {
        EXPECT_EQ(
            counts["download(voice:) #settings #voiceDownloads thread " + std::to_string(thread)],
            kRounds);
    }
}

TEST(LogTagCache, MixedTagSetsFromManyThreadsEachGetTheirOwnText) {
    elvo::testing::TestPlatform test;
    Log::resetTagCache();
    // Raw values 1 to 7 cover every combination of the three tags; 8 has no known tag and is
    // never cached, 9 is cached under its full value.
    const std::map<std::int64_t, std::string> expected = {
        {0, "f()"},
        {1, "f() #settings"},
        {2, "f() #viewModel"},
        {3, "f() #settings #viewModel"},
        {4, "f() #voiceDownloads"},
        {5, "f() #settings #voiceDownloads"},
        {6, "f() #viewModel #voiceDownloads"},
        {7, "f() #settings #viewModel #voiceDownloads"},
        {8, "f()"},
        {9, "f() #settings"},
    };
    constexpr int kLines = 200;
    runTogether([&](int thread) {
        for (int i = 0; i < kLines; ++i) {
            // Threads start at different offsets, so they ask for different tag sets at the same
            // moment. For example, thread 3 begins with raw value 3 and reaches 0 at its eighth
            // line.
            Log::notice(LogType{(thread + i) % 10}, "f()");
        }
    });
    auto entries = test.log().entries();
    ASSERT_EQ(entries.size(), std::size_t{kThreads * kLines});
    std::map<std::string, int> counts;
    for (const auto& entry : entries) {
        ++counts[entry.message];
    }
    // Built with the same formula as the log calls. Each raw value occurs 160 times, and values
    // that share a text add up: 0 and 8 together give 320 plain "f()" lines.
    std::map<std::string, int> wanted;
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int i = 0; i < kLines; ++i) {
            ++wanted[expected.at((thread + i) % 10)];
        }
    }
    EXPECT_EQ(counts, wanted);
    EXPECT_EQ(Log::tagCacheSize(), 8u) << "raw values 1 to 7 and 9";
}

}  // namespace
