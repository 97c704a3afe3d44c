#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/PropertyList.h"

namespace platform::foundation {

// Who posted a notification: nothing, an object (compared by identity) or, on the distributed
// center, a text.
using NotificationObject = std::variant<std::monostate, const void*, std::string>;

struct Notification {
    std::string name;
    NotificationObject object;
    std::optional<plist::Dictionary> userInfo;
};

// Identifies one block observer for removeObserver().
struct ObserverToken {
    std::uint64_t id = 0;
};

// One observer as the center keeps it: its filters, the queue its deliveries hop to (none:
// on the posting thread) and its owner (the target of a target-action observer, or none).
struct ObserverRegistration {
    ObserverToken token;
    std::optional<std::string> name;
    NotificationObject object;
    std::shared_ptr<dispatch::Queue> queue;
    const void* owner = nullptr;
};

// Delivers each posted notification synchronously, on the posting thread, to every observer
// whose name and sender filters match. Observers may be added or removed from any thread, also
// during a delivery. An empty name filter matches every name; an empty sender filter matches
// every sender.
class NotificationCenter {
  public:
    using Block = std::function<void(const Notification&)>;

    virtual ~NotificationCenter() = default;

    ObserverToken addObserver(std::optional<std::string> name, NotificationObject object,
                              Block block);
    // Each delivery is posted to `queue` instead of running on the posting thread.
    ObserverToken addObserver(std::optional<std::string> name, NotificationObject object,
                              std::shared_ptr<dispatch::Queue> queue, Block block);

    // Target-action observer: the target is held weakly and its observation ends with it.
    template <class Target>
    void addObserver(const std::shared_ptr<Target>& target,
                     void (Target::*action)(const Notification&), std::optional<std::string> name,
                     NotificationObject object = {}) {
        std::weak_ptr<Target> weak = target;
        add(target.get(), std::move(name), std::move(object),
            [weak, action](const Notification& n) {
                if (auto strong = weak.lock()) {
                    ((*strong).*action)(n);
                }
            });
    }
    template <class Target>
    void addObserver(const std::shared_ptr<Target>& target, void (Target::*action)(),
                     std::optional<std::string> name, NotificationObject object = {}) {
        std::weak_ptr<Target> weak = target;
        add(target.get(), std::move(name), std::move(object), [weak, action](const Notification&) {
            if (auto strong = weak.lock()) {
                ((*strong).*action)();
            }
        });
    }

    void removeObserver(ObserverToken token);
    // Removes every target-action observation of the target.
    void removeObserver(const void* target);

    virtual void post(Notification notification);
    void post(std::string name, NotificationObject object = {},
              std::optional<plist::Dictionary> userInfo = std::nullopt) {
        post(Notification{std::move(name), std::move(object), std::move(userInfo)});
    }

    std::size_t observerCount(const std::string& name) const;
    // Every observer, in registration order; or those whose name filter is `name`.
    std::vector<ObserverRegistration> registrations() const;
    std::vector<ObserverRegistration> registrations(const std::string& name) const;

  private:
    struct Observer {
        std::uint64_t id;
        const void* target;
        std::optional<std::string> name;
        NotificationObject object;
        std::shared_ptr<dispatch::Queue> queue;
        std::shared_ptr<Block> block;
    };

    ObserverToken add(const void* target, std::optional<std::string> name,
                      NotificationObject object, Block block,
                      std::shared_ptr<dispatch::Queue> queue = nullptr);

    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    std::vector<Observer> observers_;
};

// The center for notifications inside the process.
class LocalNotificationCenter : public NotificationCenter {};

// The center for notifications between processes; senders are texts.
class DistributedNotificationCenter : public NotificationCenter {};

// The system-wide notify center: bare names, no sender, no user information.
class SystemNotifyCenter {
  public:
    using Handler = std::function<void()>;
    ObserverToken registerHandler(const std::string& name, Handler handler);
    void cancel(ObserverToken token);
    void post(const std::string& name);
    // Names posted so far, in order; the simulated device's record of what left the pane.
    std::vector<std::string> postedNames() const;

  private:
    mutable std::mutex mutex_;
    std::uint64_t nextId_ = 1;
    std::vector<std::pair<ObserverToken, std::pair<std::string, std::shared_ptr<Handler>>>>
        handlers_;
    std::vector<std::string> posted_;
};

}  // namespace platform::foundation
