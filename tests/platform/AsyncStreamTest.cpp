/*
 * Pins the contract between the two halves of an AsyncStream: the continuation yields values and
 * finishes, forEach hands them to callbacks off the main queue, and isAbandoned() tells the
 * producer when nobody can receive more. Delivery happens while the ManualDispatch is drained, so
 * each test yields, drains and then looks at what arrived.
 */
#include "platform/dispatch/AsyncStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dispatch/ManualDispatch.h"

namespace {

using platform::dispatch::AsyncStream;
using platform::dispatch::ManualDispatch;

TEST(AsyncStream, DeliversInOrderOffTheMainQueueThenTheEnd) {
    ManualDispatch dispatch;
    auto [stream, continuation] = AsyncStream<int>::make();
    continuation.yield(1);  // before anyone iterates: kept
    std::vector<int> seen;
    bool offMain = true, ended = false;
    stream.forEach(
        dispatch,
        [&](int value) {
            offMain = offMain && !dispatch.isCurrent();
            seen.push_back(value);
        },
        [&] { ended = true; });
    continuation.yield(2);
    dispatch.runUntilIdle();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Running out of values is not the end: the end callback waits for finish().
    EXPECT_FALSE(ended);

    continuation.yield(3);
    continuation.finish();
    continuation.yield(4);  // after the end: dropped
    dispatch.runUntilIdle();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(continuation.isAbandoned());
}

TEST(AsyncStream, IsAbandonedWhenNobodyCanIterateIt) {
    ManualDispatch dispatch;
    auto made = AsyncStream<int>::make();
    auto continuation = made.second;
    EXPECT_FALSE(continuation.isAbandoned());
    {
        // The stream is destroyed at the closing brace, so from there on the running iteration
        // alone keeps the continuation from being abandoned.
        auto stream = std::move(made.first);
        stream.forEach(
            dispatch, [](int) {}, [] {});
    }
    EXPECT_FALSE(continuation.isAbandoned());  // iterating

    // With no forEach started, destroying the stream leaves no possible reader.
    auto [unread, unreadContinuation] = AsyncStream<int>::make();
    { auto dropped = std::move(unread); }
    EXPECT_TRUE(unreadContinuation.isAbandoned());
}

}  // namespace

namespace {

TEST(AsyncStream, CancellingTheIterationDropsWhatIsPendingAndEndsIt) {
    ManualDispatch dispatch;
    auto [stream, continuation] = AsyncStream<int>::make();
    auto cancellation = std::make_shared<platform::dispatch::Cancellation>();
    std::vector<int> seen;
    int ended = 0;
    stream.forEach(
        dispatch, [&](int value) { seen.push_back(value); }, [&] { ++ended; }, cancellation);
    continuation.yield(1);
    dispatch.runUntilIdle();
    // 2 is yielded but not yet delivered when the cancellation comes, so it is dropped together
    // with 3.
    continuation.yield(2);
    cancellation->cancel();
    continuation.yield(3);
    dispatch.runUntilIdle();
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(continuation.isAbandoned()) << "the producer can tell no one is listening";
    // Neither a second cancel() nor a late finish() may run the end callback again.
    cancellation->cancel();
    continuation.finish();
    dispatch.runUntilIdle();
    EXPECT_EQ(ended, 1);
}

}  // namespace
