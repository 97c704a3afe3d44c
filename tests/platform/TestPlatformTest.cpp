/*
 * Checks that the harness ends an endless task loop with a test failure, and that the test thread
 * counts as the main queue only until it gives that role up. Both tests queue work first, and
 * runUntilIdle then drains it.
 */
#include "tests/support/TestPlatform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elvo::testing {
namespace {

using platform::foundation::Notification;

// An observer that answers a preference announcement by writing the preference again.
TEST(TestPlatform, AFeedbackLoopFailsTheTestWithTheLastTasksInsteadOfHanging) {
    TestPlatform test;
    // The loop below never runs dry, so the budget is what makes runUntilIdle return.
    test.dispatch().setTaskBudget(200);
    auto& device = test.device();
    const std::string domain = "com.example.loop";
    auto writeAgain = [&] {
        (void)device.writePreferenceFromOutside(domain, "count", platform::plist::Value(1),
                                                {Notification{"LoopDidChange", {}, {}}});
    };
    device.distributedCenter()->addObserver("LoopDidChange", {},
                                            [&](const Notification&) { writeAgain(); });
    writeAgain();
    EXPECT_NONFATAL_FAILURE(test.runUntilIdle(), "main: post LoopDidChange");
    // Each delivered post writes again and so queues the next one, which leaves exactly one task
    // waiting when the budget ends.
    EXPECT_EQ(test.dispatch().pendingMainTasks(), 1u);
}

TEST(TestPlatform, TheTestThreadOwnsTheMainQueueUntilTheTestReleasesIt) {
    TestPlatform test;
    auto& queue = test.platform().mainQueue();
    EXPECT_TRUE(queue.isCurrent());
    test.dispatch().releaseOwnerThread();
    // Read before anything is drained, so this first entry shows only the released ownership.
    std::vector<bool> onMain{queue.isCurrent()};
    queue.async([&] { onMain.push_back(queue.isCurrent()); });
    test.platform().background().post([&] { onMain.push_back(queue.isCurrent()); });
    test.runUntilIdle();
    EXPECT_EQ(onMain, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace elvo::testing
