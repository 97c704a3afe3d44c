/*
 * Describes ManualDispatch, a queue pair that runs its work only when told to: async() feeds the
 * main side, post() the background side and asyncAfter() a virtual clock. Tests queue tasks, drain
 * one side, both sides or a single task, and then check order, time and what is still pending. A
 * task budget stops drains that would never become idle, and isCurrent() tells which side the
 * caller is on.
 */
#include "platform/dispatch/ManualDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::dispatch::ManualDispatch;
using Kind = ManualDispatch::Kind;

TEST(ManualDispatch, RunsMainTasksInPostingOrderIncludingTasksTheyPost) {
    ManualDispatch dispatch;
    std::string order;
    // While a runs, b is already queued, so the c it posts goes behind b; the count of 3 includes
    // c.
    dispatch.async([&] {
        order += "a";
        dispatch.async([&] { order += "c"; });
    });
    dispatch.async([&] { order += "b"; });
    EXPECT_EQ(dispatch.runUntilIdle(), 3u);
    EXPECT_EQ(order, "abc");
}

TEST(ManualDispatch, DelayedTasksWaitForTheVirtualClock) {
    ManualDispatch dispatch;
    std::vector<double> ranAt;
    dispatch.asyncAfter(1.0, [&] { ranAt.push_back(dispatch.now()); });
    dispatch.asyncAfter(0.5, [&] {
        ranAt.push_back(dispatch.now());
        dispatch.asyncAfter(1.0, [&] { ranAt.push_back(dispatch.now()); });
    });
    // Draining does not move the clock, so nothing delayed is due yet.
    dispatch.runUntilIdle();
    EXPECT_TRUE(ranAt.empty());
    // At 0.5 the second task runs and schedules another for 0.5 + 1.0 = 1.5. The next step reaches
    // 1.0 exactly, which is enough for the first task.
    dispatch.advance(0.99);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5}));
    dispatch.advance(0.01);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5, 1.0}));
    // One large step still runs each task at its own due time: now() reads 1.5 inside the task,
    // though the clock ends at 11.
    dispatch.advance(10);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_DOUBLE_EQ(dispatch.now(), 11.0);
}

TEST(ManualDispatch, BackgroundTasksRunOffTheMainQueue) {
    ManualDispatch dispatch;
    std::vector<bool> onMain;
    // The inner async() is called from a background task, yet its task runs on the main queue.
    dispatch.post([&] {
        onMain.push_back(dispatch.isCurrent());
        dispatch.async([&] { onMain.push_back(dispatch.isCurrent()); });
    });
    EXPECT_EQ(dispatch.pendingBackgroundTasks(), 1u);
    dispatch.runUntilIdle();
    EXPECT_EQ(onMain, (std::vector<bool>{false, true}));
}

// Each side can run without the other, and one task at a time in runUntilIdle()'s order.
TEST(ManualDispatch, RunsOneSideOrOneTaskAndReportsWhatIsPending) {
    ManualDispatch dispatch;
    std::string order;
    dispatch.post(
        [&] {
            order += "b";
            dispatch.async([&] { order += "m"; }, "reply");
            dispatch.post([&] { order += "B"; }, "more");
        },
        "fetch");
    dispatch.asyncAfter(
        2, [&] { order += "later"; }, "timer");
    // A task without a label is reported by the file and line of its async() call, so that call
    // must stay on the line directly after this one.
    const int postedAt = __LINE__ + 1;
    dispatch.async([&] { order += "M"; });

    EXPECT_EQ(dispatch.pending(),
              (std::vector<ManualDispatch::PendingTask>{
                  {Kind::main, 0, "ManualDispatchTest.cpp:" + std::to_string(postedAt)},
                  {Kind::main, 2, "timer"},
                  {Kind::background, 0, "fetch"}}));
    // The two tasks are fetch and the one it posts. The reply lands on the main side and stays
    // pending, since only the background side is drained.
    EXPECT_EQ(dispatch.runBackgroundUntilIdle(), 2u);
    EXPECT_EQ(order, "bB");
    EXPECT_EQ(dispatch.describePending(),
              "main at 0: ManualDispatchTest.cpp:" + std::to_string(postedAt) +
                  "\nmain at 0: reply\nmain at 2: timer\n");

    dispatch.post([&] { order += "x"; }, "idle work");
    // Main tasks go before background ones: M runs first although x waits too, and x gets its turn
    // once the main side has nothing due.
    EXPECT_TRUE(dispatch.runOneTask());
    EXPECT_EQ(order, "bBM");
    EXPECT_EQ(dispatch.runMainUntilIdle(), 1u);
    EXPECT_EQ(order, "bBMm");
    EXPECT_EQ(dispatch.pendingBackgroundTasks(), 1u);
    EXPECT_TRUE(dispatch.runOneTask());
    EXPECT_FALSE(dispatch.runOneTask());  // the timer is not due
    EXPECT_EQ(order, "bBMmx");
    EXPECT_EQ(dispatch.lastTaskLabels().back(), "background: idle work");
}

TEST(ManualDispatch, AFeedbackLoopStopsAtTheBudgetWithItsLastTasks) {
    ManualDispatch dispatch;
    dispatch.setTaskBudget(50);
    std::vector<std::string> reports;
    dispatch.onBudgetExceeded([&](const std::string& report) { reports.push_back(report); });
    // Main and background tasks post each other forever. The lambdas hold echo by reference, so it
    // must outlive the drains below.
    std::function<void()> echo = [&] {
        dispatch.post([&] { dispatch.async(echo, "write"); }, "notify");
    };
    dispatch.async(echo, "write");

    // Writes are the odd tasks and notifies the even ones, so the 50th is a notify, and the write
    // it posted is the one task left pending.
    EXPECT_EQ(dispatch.runUntilIdle(), 50u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("50 tasks ran and the queues are still not idle"), std::string::npos);
    EXPECT_NE(reports[0].find("  main: write\n  background: notify\n"), std::string::npos);
    EXPECT_NE(reports[0].find("Pending (1):\n  main at 0: write\n"), std::string::npos);
    // Each drain has its own budget.
    EXPECT_EQ(dispatch.runMainUntilIdle(), 1u);
    EXPECT_EQ(reports.size(), 1u);
    // The write run just before posted one notify. Each side drained alone stops after a single
    // task, because the loop needs the other side to go on.
    EXPECT_EQ(dispatch.runBackgroundUntilIdle(), 1u);
}

TEST(ManualDispatchDeathTest, WithoutAHandlerAnExceededBudgetEndsTheProcess) {
    ManualDispatch dispatch;
    dispatch.setTaskBudget(3);
    std::function<void()> again = [&] { dispatch.async(again, "again"); };
    dispatch.async(again, "again");
    // EXPECT_DEATH runs the drain in a child process and matches its error output, so the test
    // itself survives.
    EXPECT_DEATH(dispatch.runUntilIdle(), "3 tasks ran and the queues are still not idle");
}

TEST(ManualDispatch, OnlyAMainTaskOrTheOwnerOutsideTasksIsOnTheMainQueue) {
    ManualDispatch dispatch;
    std::vector<bool> onMain;
    auto record = [&] { onMain.push_back(dispatch.isCurrent()); };
    // Records directly before draining, so each probe adds its own answer first, then the main
    // task's and then the background task's.
    auto probe = [&] {
        dispatch.async(record);
        dispatch.post(record);
        record();
        dispatch.runUntilIdle();
    };
    probe();
    // Without an owner thread, code outside any task does not count as on the main queue; from
    // here on this thread does.
    dispatch.adoptCurrentThread();
    probe();
    bool elsewhere = true;
    // Ownership belongs to one thread, so another gets false even while an owner is set. The join
    // makes its result ready to read.
    std::thread([&] { elsewhere = dispatch.isCurrent(); }).join();
    dispatch.releaseOwnerThread();
    // The seventh entry: after the release this thread is off the main queue again.
    record();
    // Outside, main task, background task; first without an owner, then with one.
    EXPECT_EQ(onMain, (std::vector<bool>{false, true, false, true, true, false, false}));
    EXPECT_FALSE(elsewhere);
}

}  // namespace
