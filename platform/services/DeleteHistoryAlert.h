#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "platform/window/NativeView.h"

namespace platform::services {

// The alert that asks to delete the assistant and dictation history and, when the user agrees,
// asks the servers to delete it. It ends once, on the main thread, with the response code of the
// chosen button.
class DeleteHistoryAlert {
  public:
    using Completion = std::function<void(std::int64_t response)>;

    // The response code of an alert's first button.
    static constexpr std::int64_t firstButtonResponse = 1000;

    virtual ~DeleteHistoryAlert() = default;
    virtual void beginSheet(const std::shared_ptr<window::NativeWindow>& window,
                            Completion completion) = 0;
    // Whether the deletion request succeeded; false until it has.
    virtual bool requestSucceeded() const = 0;

    // A new alert.
    static std::shared_ptr<DeleteHistoryAlert> make();
};

// Makes the delete-history alerts.
class DeleteHistoryAlerts {
  public:
    virtual ~DeleteHistoryAlerts() = default;
    virtual std::shared_ptr<DeleteHistoryAlert> makeAlert() = 0;
};

inline std::shared_ptr<DeleteHistoryAlert> DeleteHistoryAlert::make() {
    return platform::service<DeleteHistoryAlerts>()->makeAlert();
}

}  // namespace platform::services
