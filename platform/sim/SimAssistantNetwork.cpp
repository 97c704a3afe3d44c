/*
 * Keeps the availability flag by swapping in each new value and comparing it with the old one, so
 * that only a real change posts a notification.
 */
#include "platform/sim/SimAssistantNetwork.h"

namespace platform::sim {

SimAssistantNetwork::SimAssistantNetwork(const ProfileSection& profile, Post postLater)
    : available_(profile.boolean("available", true)), postLater_(std::move(postLater)) {}

void SimAssistantNetwork::setNetworkAvailable(bool available) {
    if (available_.exchange(available) != available) {
        postLater_(
            foundation::Notification{assistantNetworkAvailabilityDidChange, {}, std::nullopt});
    }
}

}  // namespace platform::sim
