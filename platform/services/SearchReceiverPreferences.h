#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/Platform.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/PropertyList.h"

namespace platform::services {

// The search index's per-app receiver preferences: which apps hand their content to the index.
// The owner sets a notify queue and a handler; the handler then runs on that queue (on the
// changing thread when no queue is set) each time the receiver preferences change, for as long
// as the object lives. Thread-safe.
class SearchReceiverPreferences {
  public:
    using Handler = std::function<void()>;

    virtual ~SearchReceiverPreferences() = default;

    // Bundle identifier to a number of the index's own, or nothing when there is no data. The
    // dictionary is a snapshot: a later change makes a new one.
    virtual std::shared_ptr<const plist::Dictionary> dictionary() const = 0;

    // The queue must outlive this object (the main queue does).
    void setNotifyQueue(dispatch::Queue* queue) {
        std::lock_guard lock(mutex_);
        notifyQueue_ = queue;
    }
    void setNotifyHandler(Handler handler) {
        std::lock_guard lock(mutex_);
        notifyHandler_ = std::make_shared<const Handler>(std::move(handler));
    }

  protected:
    // The implementation tells the owner of a change.
    void notifyChanged() const {
        dispatch::Queue* queue = nullptr;
        std::shared_ptr<const Handler> handler;
        {
            std::lock_guard lock(mutex_);
            queue = notifyQueue_;
            handler = notifyHandler_;
        }
        if (!handler || !*handler) {
            return;
        }
        if (queue) {
            queue->async([handler] { (*handler)(); });
        } else {
            (*handler)();
        }
    }

  private:
    mutable std::mutex mutex_;
    dispatch::Queue* notifyQueue_ = nullptr;
    std::shared_ptr<const Handler> notifyHandler_;
};

// Makes receiver-preferences objects, as `SearchReceiverPreferences()` does on a device.
class SearchReceivers {
  public:
    virtual ~SearchReceivers() = default;
    virtual std::shared_ptr<SearchReceiverPreferences> makePreferences() = 0;

    static std::shared_ptr<SearchReceivers> shared() {
        return platform::service<SearchReceivers>();
    }
};

}  // namespace platform::services
