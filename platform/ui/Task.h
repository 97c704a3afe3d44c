#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/dispatch/Cancellation.h"

namespace platform::ui {

enum class TaskPriority { unspecified, userInitiated };

// The handle of one run of a view-bound task. The runtime cancels it when the node leaves the
// screen; work the body keeps going after it returns (a subscription, a loop over changes)
// registers its own end with onCancel.
class TaskHandle {
  public:
    bool isCancelled() const { return cancelled_; }

    // Runs `cleanup` when the task is cancelled, or at once when it already is.
    void onCancel(std::function<void()> cleanup) {
        if (cancelled_) {
            cleanup();
        } else {
            cleanups_.push_back(std::move(cleanup));
        }
    }

    void cancel() {
        if (cancelled_) {
            return;
        }
        cancelled_ = true;
        auto cleanups = std::exchange(cleanups_, {});
        for (auto& cleanup : cleanups) {
            cleanup();
        }
    }

  private:
    bool cancelled_ = false;
    std::vector<std::function<void()>> cleanups_;
};

using TaskBody = std::function<void(const std::shared_ptr<TaskHandle>&)>;

// A cancellation that the task's cancellation reaches, for work the body hands to other threads
// (a change sequence it waits on).
inline std::shared_ptr<dispatch::Cancellation> cancellationOf(
    const std::shared_ptr<TaskHandle>& task) {
    auto cancellation = std::make_shared<dispatch::Cancellation>();
    task->onCancel([cancellation] { cancellation->cancel(); });
    return cancellation;
}

}  // namespace platform::ui
