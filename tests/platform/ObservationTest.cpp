/*
 * Pins down the order and number of callbacks in the observation types. A Published property
 * announces through its model before it stores, then runs its hook, even for an equal value; an
 * Observed one announces only a real change but runs its reactions on every write. Both rest on
 * subscriptions that live as long as their handle, so the tests keep each handle in a variable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/observation/Observed.h"
#include "platform/observation/Published.h"

namespace {

using namespace platform::observation;

// Each property receives the model itself, which is how its changes reach the shared
// objectWillChange signal.
struct Model : ObservableObject {
    Published<std::optional<int>> count{*this, std::nullopt};
    Published<std::vector<std::string>> path{*this, {}};
    Observed<int> state{*this, 0};
};

TEST(Published, AnnouncesBeforeStoringAndRunsTheHookOnEveryAssignment) {
    Model model;
    std::vector<std::string> events;
    auto announced = model.objectWillChange.connect(
        [&] { events.push_back("announce:" + std::to_string(model.count.get().value_or(-1))); });
    model.count.setHook([&] { events.push_back("hook:" + std::to_string(*model.count.get())); });
    model.count.set(1);
    model.count.set(1);
    // The announcement still reads the old value (empty, shown as -1) while the hook reads the new
    // one. The second, equal assignment repeats both steps.
    EXPECT_EQ(events, (std::vector<std::string>{"announce:-1", "hook:1", "announce:1", "hook:1"}));
}

TEST(Published, AnInPlaceChangeIsOneAssignment) {
    Model model;
    int announcements = 0, hooks = 0;
    auto announced = model.objectWillChange.connect([&] { ++announcements; });
    model.path.setHook([&] { ++hooks; });
    model.path.modify([](auto& path) { path.push_back("route"); });
    EXPECT_EQ(model.path.get(), (std::vector<std::string>{"route"}));
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(hooks, 1);
}

TEST(Published, StreamHandsTheCurrentValueToANewSubscriberAndCanDropRepeats) {
    Model model;
    model.count.initialize(3);
    std::vector<int> all, distinct;
    auto everything = model.count.publisher().sink([&](auto v) { all.push_back(v.value_or(-1)); });
    auto deduped = model.count.publisher().removeDuplicates().sink(
        [&](auto v) { distinct.push_back(v.value_or(-1)); });
    for (int v : {3, 4, 4, 3}) {
        model.count.set(v);
    }
    // The first 3 is the current value handed over on subscribing; the other four are the
    // assignments.
    EXPECT_EQ(all, (std::vector<int>{3, 3, 4, 4, 3}));
    // Repeats are judged against the previous value alone: the assigned 3 equals the initial one
    // and is dropped, as is the second 4, but the final 3 follows a 4 and passes.
    EXPECT_EQ(distinct, (std::vector<int>{3, 4, 3}));
}

TEST(Published, ReleasingTheSubscriptionEndsIt) {
    Model model;
    int received = 0;
    {
        auto subscription = model.count.publisher().sink([&](auto) { ++received; });
        model.count.set(1);
    }
    model.count.set(2);
    // One call for the current value on subscribing and one for set(1); set(2) comes after the
    // handle left its scope.
    EXPECT_EQ(received, 2);
}

TEST(Observed, NotifiesOnlyOnADifferentValueButReactsToEveryWrite) {
    Model model;
    int announcements = 0, reactions = 0;
    auto announced = model.objectWillChange.connect([&] { ++announcements; });
    model.state.addReaction([&] { ++reactions; });
    model.state.set(1);
    model.state.set(1);
    model.state.set(2);
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(reactions, 3);
    EXPECT_EQ(model.state.get(), 2);
}

TEST(Signal, AHandlerMayCancelAnotherDuringAnEmit) {
    Signal<> signal;
    std::vector<int> calls;
    // Must exist before the first handler is connected, since that handler cancels it by
    // reference.
    Subscription second;
    auto first = signal.connect([&] {
        calls.push_back(1);
        second.cancel();
    });
    second = signal.connect([&] { calls.push_back(2); });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Signal, AHandlerMayCancelItselfAndOneConnectedDuringAnEmitWaitsForTheNext) {
    Signal<> signal;
    std::vector<int> calls;
    // Held outside the handler so that the connection made during the emit survives the handler's
    // return.
    Subscription first, third;
    first = signal.connect([&] {
        calls.push_back(1);
        third = signal.connect([&] { calls.push_back(3); });
        first.cancel();
    });
    auto second = signal.connect([&] { calls.push_back(2); });
    signal.emit();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    signal.emit();
    // In the second emit the first handler is gone, so just 2 and the newly connected 3 run.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 3}));
}

}  // namespace
