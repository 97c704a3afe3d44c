#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/UnderstandingAssets.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimAssistantPreferences.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The understanding assets, from the profile's "understandingAssets": {"state": 5}. Utilities
// whose observers run follow the assistant preferences (language and switch notifications on the
// local center) and tell their delegate on a background thread; a download request moves a state
// of 2 or 4 to 3 (downloading). Tests and the host program change the state with setState().
class SimUnderstandingAssets : public services::UnderstandingAssetService,
                               public std::enable_shared_from_this<SimUnderstandingAssets> {
  public:
    SimUnderstandingAssets(const ProfileSection& profile,
                           std::shared_ptr<SimAssistantPreferences> assistant,
                           std::shared_ptr<foundation::LocalNotificationCenter> local);

    std::shared_ptr<services::UnderstandingAssetUtilities> makeUtilities() override;

    std::int64_t state() const { return state_.get(); }
    // Every utilities object with running observers reports the new status.
    void setState(std::int64_t state);

    int utilitiesMade() const { return utilitiesMade_.get(); }
    int observersStarted() const { return observersStarted_.get(); }
    int downloadRequests() const { return downloadRequests_.get(); }

  private:
    class Utilities;

    std::shared_ptr<SimAssistantPreferences> assistant_;
    std::shared_ptr<foundation::LocalNotificationCenter> local_;
    SimValue<std::int64_t> state_;
    SimValue<std::vector<std::weak_ptr<Utilities>>> observing_;
    SimValue<int> utilitiesMade_{0};
    SimValue<int> observersStarted_{0};
    SimValue<int> downloadRequests_{0};
};

}  // namespace platform::sim
