/*
 * Checks that the bridge's start count and its one running manager stay in step when starts and
 * stops come from several threads. The first start creates the manager, further starts only raise
 * the count, and the last stop ends it. The tests line threads up on a barrier to provoke
 * overlaps, join them, and then compare the bridge's count with what the simulated device reports.
 */
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "core/ElvoUIModuleManagerBridge.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::ElvoUIModuleManagerBridge;

constexpr int kThreads = 8;

// Returns after all threads have been joined, so the checks that follow see a settled state.
void onThreadsAtOnce(const std::function<void(int)>& body) {
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            body(i);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

TEST(ModuleManagerBridgeConcurrencyTest, SimultaneousStartsRunExactlyOneManager) {
    elvo::testing::TestPlatform test;
    ElvoUIModuleManagerBridge bridge;
    onThreadsAtOnce([&](int i) { bridge.start("File", i, "start()"); });
    // Every start is counted even though just one of them makes a manager, so the same number of
    // stops is needed to end it.
    EXPECT_EQ(bridge.bootstrapCount(), kThreads);
    EXPECT_EQ(test.device().featureModules().managersMade(), 1);
    EXPECT_EQ(test.device().featureModules().managersRunning(), 1);

    int startedLines = 0;
    for (const auto& line : test.log().messages("com.ostrel.FeatureModules")) {
        // Adds 1 for a line that begins with the text and 0 otherwise.
        startedLines += line.rfind("#DI: ModuleManager started\n", 0) == 0;
    }
    EXPECT_EQ(startedLines, 1);

    onThreadsAtOnce([&](int i) { bridge.stop("File", i, "stop()"); });
    EXPECT_EQ(bridge.bootstrapCount(), 0);
    EXPECT_EQ(test.device().featureModules().managersRunning(), 0);
    EXPECT_EQ(bridge.moduleManager(), nullptr);
}

// Either order must end the same way: the count goes 1, 0, 1 if the stop comes first and 1, 2, 1
// if the start does. In the first case the old manager ends and a new one has to take its place.
TEST(ModuleManagerBridgeConcurrencyTest, OverlappingLastStopAndFirstStartLeaveTheManagerRunning) {
    elvo::testing::TestPlatform test;
    ElvoUIModuleManagerBridge bridge;
    for (int round = 0; round < 200; ++round) {
        bridge.start("File", 1, "start()");
        std::barrier meet(2);
        std::thread stopper([&] {
            meet.arrive_and_wait();
            bridge.stop("File", 2, "stop()");
        });
        std::thread starter([&] {
            meet.arrive_and_wait();
            bridge.start("File", 3, "start()");
        });
        stopper.join();
        starter.join();
        // One start is left: its manager must run.
        ASSERT_EQ(bridge.bootstrapCount(), 1);
        ASSERT_NE(bridge.moduleManager(), nullptr) << "round " << round;
        ASSERT_EQ(test.device().featureModules().managersRunning(), 1) << "round " << round;
        // Brings the count back to 0, so the next round again begins with a first start.
        bridge.stop("File", 4, "stop()");
        test.log().clear();
    }
}

}  // namespace
