/*
 * Keeps one lid flag, first read from the profile's "lid" section, and stores a new value before
 * posting the matching notification, so an observer that asks for the state on delivery gets the
 * new one.
 */
#include "platform/sim/SimClamshellStateNotifier.h"

#include "platform/services/AssistantNotifications.h"

namespace platform::sim {

using services::NotificationName;

SimClamshellStateNotifier::SimClamshellStateNotifier(const ProfileSection& profile,
                                                     std::shared_ptr<SimNotifier> notifier)
    : notifier_(std::move(notifier)) {
    closed_.set(profile.section("lid").boolean("closed", false));
}

void SimClamshellStateNotifier::setLidClosed(bool closed) {
    closed_.set(closed);
    // Posted on each call, even when the lid was already in that position.
    notifier_->postLocal(
        {closed ? NotificationName::deviceLidDidClose : NotificationName::deviceLidDidOpen,
         sender(), std::nullopt});
}

}  // namespace platform::sim
