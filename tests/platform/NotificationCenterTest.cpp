#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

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
    int sender = 0, other = 0;
    center.addObserver("lid", &sender, [&](const Notification&) { ++lid; });
    center.addObserver(std::nullopt, {}, [&](const Notification&) { ++any; });
    center.addObserver("lid", &other, [&](const Notification&) { ++fromOther; });
    center.post("lid", &sender);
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
    target.reset();
    center.post("changed");  // must not touch the released target
}

TEST(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalled) {
    NotificationCenter center;
    ObserverToken second;
    int calls = 0;
    center.addObserver("n", {}, [&](const Notification&) { center.removeObserver(second); });
    second = center.addObserver("n", {}, [&](const Notification&) { ++calls; });
    center.post("n");
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, DistributedSendersAreTexts) {
    DistributedNotificationCenter center;
    int calls = 0;
    center.addObserver("settingsChanged", std::string("com.ostrel.suggestions"),
                       [&](const Notification&) { ++calls; });
    center.post("settingsChanged", std::string("com.ostrel.suggestions"));
    center.post("settingsChanged", std::string("elsewhere"));
    EXPECT_EQ(calls, 1);
}

}  // namespace
