#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services/DeleteHistoryAlert.h"

namespace platform::sim {

// The delete-history alerts. An alert on a sheet waits until a test (or the host program)
// responds; the first button (1000) also makes the deletion request, which succeeds or fails as
// told. Main thread only.
class SimDeleteHistory : public services::DeleteHistoryAlerts,
                         public std::enable_shared_from_this<SimDeleteHistory> {
  public:
    std::shared_ptr<services::DeleteHistoryAlert> makeAlert() override;

    // Ends the oldest alert on a sheet with this response; false when none is shown.
    bool respond(std::int64_t response, bool requestSucceeds = true);
    std::size_t alertsShown() const { return shown_.size(); }
    int deletionRequests() const { return deletionRequests_; }
    int alertsMade() const { return alertsMade_; }

  private:
    class Alert;
    std::vector<std::shared_ptr<Alert>> shown_;
    int deletionRequests_ = 0;
    int alertsMade_ = 0;
};

}  // namespace platform::sim
