#pragma once

#include <atomic>
#include <functional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AssistantConnection.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The assistant services' network state, from the profile's "network": {"available": true}.
// A change posts assistantNetworkAvailabilityDidChange on the local center, a main-queue turn
// later.
class SimAssistantNetwork : public services::AssistantConnection {
  public:
    using Post = std::function<void(foundation::Notification)>;

    SimAssistantNetwork(const ProfileSection& profile, Post postLater);

    bool isNetworkAvailable() const override {
        recordServiceCall("AssistantConnection", "isNetworkAvailable");
        return available_.load();
    }

    // The world: the network comes or goes (nothing is posted when nothing changes).
    void setNetworkAvailable(bool available);

  private:
    std::atomic<bool> available_;
    Post postLater_;
};

}  // namespace platform::sim
