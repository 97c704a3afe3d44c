#include "platform/dispatch/ManualDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::dispatch::ManualDispatch;

TEST(ManualDispatch, RunsMainTasksInPostingOrderIncludingTasksTheyPost) {
    ManualDispatch dispatch;
    std::string order;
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
    dispatch.runUntilIdle();
    EXPECT_TRUE(ranAt.empty());
    dispatch.advance(0.99);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5}));
    dispatch.advance(0.01);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5, 1.0}));
    dispatch.advance(10);
    EXPECT_EQ(ranAt, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_DOUBLE_EQ(dispatch.now(), 11.0);
}

TEST(ManualDispatch, BackgroundTasksRunOffTheMainQueue) {
    ManualDispatch dispatch;
    std::vector<bool> onMain;
    dispatch.post([&] {
        onMain.push_back(dispatch.isCurrent());
        dispatch.async([&] { onMain.push_back(dispatch.isCurrent()); });
    });
    EXPECT_EQ(dispatch.pendingBackgroundTasks(), 1u);
    dispatch.runUntilIdle();
    EXPECT_EQ(onMain, (std::vector<bool>{false, true}));
}

}  // namespace
