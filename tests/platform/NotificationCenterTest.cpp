/*
 * Exercises observer registration, matching, delivery and removal in the notification centers. An
 * observation may narrow by name, by sender or by neither, and a post runs the matching handlers
 * at once unless a queue was given, in which case they wait for that queue's turn. Observations
 * end by token, by owner or with the death of their target.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include "platform/dispatch/ManualDispatch.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::foundation;

struct Target {
    std::vector<std::string> seen;
    void handle(const Notification& n) { seen.push_back(n.name); }
};

TEST(NotificationCenter, FiltersByNameAndSender) {
    NotificationCenter center;
    int lid = 0, any = 0, fromOther = 0;
    // These integers serve as senders through their addresses; their values play no part.
    int sender = 0, other = 0;
    center.addObserver("lid", &sender, [&](const Notification&) { ++lid; });
    // No name and no sender match everything, so this handler counts all three posts.
    center.addObserver(std::nullopt, {}, [&](const Notification&) { ++any; });
    center.addObserver("lid", &other, [&](const Notification&) { ++fromOther; });
    center.post("lid", &sender);
    // A post without a sender does not reach observers that asked for one, so lid stays at 1.
    center.post("lid");
    center.post("voice");
    EXPECT_EQ(lid, 1);
    EXPECT_EQ(any, 3);
    EXPECT_EQ(fromOther, 0);
}

TEST(NotificationCenter, TargetObservationsEndWithTheTarget) {
    NotificationCenter center;
    auto target = std::make_shared<Target>();
    center.addObserver(target, &Target::handle, "changed");
    center.post("changed", {}, platform::plist::Dictionary{{"key", 1}});
    EXPECT_EQ(target->seen, (std::vector<std::string>{"changed"}));
    // This must drop the last reference for the test to mean anything: the center may not keep the
    // target alive.
    target.reset();
    center.post("changed");  // must not touch the released target
}

TEST(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalled) {
    NotificationCenter center;
    // Declared ahead of both observers because the first handler captures it by reference and
    // reads it only at delivery, after the real token has been assigned.
    ObserverToken second;
    int calls = 0;
    // Handlers run in the order they were added, so this one cancels the second before its turn in
    // the same post.
    center.addObserver("n", {}, [&](const Notification&) { center.removeObserver(second); });
    second = center.addObserver("n", {}, [&](const Notification&) { ++calls; });
    center.post("n");
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, DistributedSendersAreTexts) {
    DistributedNotificationCenter center;
    int calls = 0;
    // Text senders match by content: the post below passes a separate string object and still
    // arrives.
    center.addObserver("settingsChanged", std::string("com.ostrel.suggestions"),
                       [&](const Notification&) { ++calls; });
    center.post("settingsChanged", std::string("com.ostrel.suggestions"));
    center.post("settingsChanged", std::string("elsewhere"));
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, TellsItsRegistrationsWithQueueAndOwner) {
    NotificationCenter center;
    auto queue = std::make_shared<platform::dispatch::ManualDispatch>();
    auto target = std::make_shared<Target>();
    int sender = 0;
    std::vector<std::string> delivered;
    auto plain = center.addObserver("lid", &sender, [&](const Notification&) {});
    center.addObserver("lid", {}, queue,
                       [&](const Notification& n) { delivered.push_back(n.name); });
    center.addObserver(target, &Target::handle, "voice");
    center.addObserver(std::nullopt, {}, [](const Notification&) {});

    // Asking by name lists just the observations made under that name. The nameless one, which
    // would also hear "lid", is left out, giving 2 of the 4.
    auto lid = center.registrations("lid");
    ASSERT_EQ(lid.size(), 2u);
    EXPECT_EQ(lid[0].token.id, plain.id);
    EXPECT_EQ(lid[0].object, NotificationObject(&sender));
    EXPECT_EQ(lid[0].queue, nullptr);
    EXPECT_EQ(lid[0].owner, nullptr);
    EXPECT_EQ(lid[1].queue, queue);
    auto voice = center.registrations("voice");
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_EQ(voice[0].owner, target.get());
    // Without a name the whole list comes back in order of registration, so the nameless
    // observation is last.
    EXPECT_EQ(center.registrations().size(), 4u);
    EXPECT_FALSE(center.registrations().back().name);

    // A queued observer hears the notification on the queue's next turn.
    center.post("lid");
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(queue->describePending(), "main at 0: deliver lid\n");
    queue->runUntilIdle();
    EXPECT_EQ(delivered, (std::vector<std::string>{"lid"}));

    // A token ends one observation, while an owner's address ends those made for that target. The
    // queued "lid" observer has neither and remains.
    center.removeObserver(plain);
    center.removeObserver(target.get());
    EXPECT_EQ(center.registrations("lid").size(), 1u);
    EXPECT_TRUE(center.registrations("voice").empty());
}

}  // namespace
