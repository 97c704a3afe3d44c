#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::dispatch {

// The cancellation of one piece of asynchronous work: whoever started the work cancels it, and
// whatever the work waits on (a change sequence, a sleep) registers how to stop waiting. Safe
// from any thread; a cleanup runs on the thread that cancels.
class Cancellation {
  public:
    bool isCancelled() const {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

    // Runs `cleanup` when the work is cancelled, or at once when it already is.
    void onCancel(std::function<void()> cleanup) {
        {
            std::lock_guard lock(mutex_);
            if (!cancelled_) {
                cleanups_.push_back(std::move(cleanup));
                return;
            }
        }
        cleanup();
    }

    void cancel() {
        std::vector<std::function<void()>> cleanups;
        {
            std::lock_guard lock(mutex_);
            if (cancelled_) {
                return;
            }
            cancelled_ = true;
            cleanups = std::exchange(cleanups_, {});
        }
        for (auto& cleanup : cleanups) {
            cleanup();
        }
    }

  private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::vector<std::function<void()>> cleanups_;
};

}  // namespace platform::dispatch
