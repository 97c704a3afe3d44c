#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/dispatch/Cancellation.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/services/ModelAvailability.h"

namespace elvo {

// The image-creation waitlist status, fetched when the model is made and again after every
// availability change of the image-creation use case. Fetches run off the main thread and may
// overlap; `waitlistStatus` is written on the main thread, by the newest fetch that completes.
class VNXWaitlistViewModel : public platform::observation::ObservableObject,
                             public std::enable_shared_from_this<VNXWaitlistViewModel> {
  public:
    using WaitlistStatus = platform::services::ModelAvailability::WaitlistStatus;

    // Starts the first fetch.
    static std::shared_ptr<VNXWaitlistViewModel> create();
    VNXWaitlistViewModel(const VNXWaitlistViewModel&) = delete;
    VNXWaitlistViewModel& operator=(const VNXWaitlistViewModel&) = delete;

    // Absent until a fetch succeeds; a failing fetch leaves it as it was.
    platform::observation::Published<std::optional<WaitlistStatus>> waitlistStatus{*this,
                                                                                   std::nullopt};

    // One fetch; `completion` runs on the main thread once its outcome is applied (or dropped).
    void fetchVNXWaitlistStatus(std::function<void()> completion = nullptr);
    // Follows the availability changes until they end or `cancellation` is cancelled, then
    // calls `completion`. Each change starts a fetch on the main queue and does not wait for it.
    void monitorVNXAvailabilityChanges(
        std::function<void()> completion = nullptr,
        std::shared_ptr<platform::dispatch::Cancellation> cancellation = nullptr);

  private:
    VNXWaitlistViewModel() = default;
    // Main thread.
    void apply(std::uint64_t fetch, const WaitlistStatus& status);

    std::atomic<std::uint64_t> lastFetchStarted_{0};
    // The newest fetch whose status was applied; main thread only.
    std::uint64_t lastFetchApplied_ = 0;
};

}  // namespace elvo
