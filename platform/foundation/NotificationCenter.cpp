/*
 * Keeps two registries of callbacks: one matches notifications by name and sender and can deliver
 * through a queue, the other matches a plain name and calls its handlers directly on the posting
 * thread. Both collect the matching callbacks under their mutex and call them after releasing it,
 * so a callback may register, remove or post again without deadlock.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform::foundation {

ObserverToken NotificationCenter::addObserver(std::optional<std::string> name,
                                              NotificationObject object, Block block) {
    // The null target means that only the returned token can remove this observer.
    return add(nullptr, std::move(name), std::move(object), std::move(block));
}

ObserverToken NotificationCenter::addObserver(std::optional<std::string> name,
                                              NotificationObject object,
                                              std::shared_ptr<dispatch::Queue> queue, Block block) {
    return add(nullptr, std::move(name), std::move(object), std::move(block), std::move(queue));
}

// Both addObserver overloads end here. Observers are appended, so post goes through them in order
// of registration, and the block is held by shared pointer so that a delivery can outlive the
// registration.
ObserverToken NotificationCenter::add(const void* target, std::optional<std::string> name,
                                      NotificationObject object, Block block,
                                      std::shared_ptr<dispatch::Queue> queue) {
    std::lock_guard lock(mutex_);
    ObserverToken token{nextId_++};
    observers_.push_back({token.id, target, std::move(name), std::move(object), std::move(queue),
                          std::make_shared<Block>(std::move(block))});
    return token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const Observer& o) { return o.id == token.id; });
}

void NotificationCenter::removeObserver(const void* target) {
    // Observers added with a block carry a null target, so a null argument would otherwise remove
    // them all.
    if (!target) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::post(Notification notification) {
    struct Match {
        std::uint64_t id;
        std::shared_ptr<Block> block;
        std::shared_ptr<dispatch::Queue> queue;
    };
    std::vector<Match> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& o : observers_) {
            // An observer without a name matches each name, and one whose object is monostate
            // matches each sender; both conditions must hold.
            bool nameMatches = !o.name || *o.name == notification.name;
            bool senderMatches =
                std::holds_alternative<std::monostate>(o.object) || o.object == notification.object;
            if (nameMatches && senderMatches) {
                matching.push_back({o.id, o.block, o.queue});
            }
        }
    }
    for (const auto& [id, block, queue] : matching) {
        // Checked again just before each delivery, because an earlier block or another thread may
        // have removed this observer since the matches were collected. Observers added in the
        // meantime wait for the next post.
        bool stillObserving;
        {
            std::lock_guard lock(mutex_);
            stillObserving = std::any_of(observers_.begin(), observers_.end(),
                                         [id = id](const Observer& o) { return o.id == id; });
        }
        if (!stillObserving) {
            continue;
        }
        if (queue) {
            // Block and notification are captured by value since the task may run after post has
            // returned. Once queued, it runs the block even if the observer is removed first.
            queue->async([block = block, notification] { (*block)(notification); },
                         "deliver " + notification.name);
        } else {
            (*block)(notification);
        }
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    // Observers registered without a name are not counted, although they would receive this
    // notification.
    return static_cast<std::size_t>(std::count_if(
        observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; }));
}

std::vector<ObserverRegistration> NotificationCenter::registrations() const {
    std::lock_guard lock(mutex_);
    std::vector<ObserverRegistration> result;
    for (const auto& o : observers_) {
        result.push_back({ObserverToken{o.id}, o.name, o.object, o.queue, o.target});
    }
    return result;
}

std::vector<ObserverRegistration> NotificationCenter::registrations(const std::string& name) const {
    auto all = registrations();
    // Drops observers without a name as well, in line with observerCount.
    std::erase_if(all, [&](const ObserverRegistration& r) { return r.name != name; });
    return all;
}

ObserverToken SystemNotifyCenter::registerHandler(const std::string& name, Handler handler) {
    std::lock_guard lock(mutex_);
    ObserverToken token{nextId_++};
    handlers_.push_back({token, {name, std::make_shared<Handler>(std::move(handler))}});
    return token;
}

void SystemNotifyCenter::cancel(ObserverToken token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [&](const auto& h) { return h.first.id == token.id; });
}

void SystemNotifyCenter::post(const std::string& name) {
    std::vector<std::shared_ptr<Handler>> matching;
    {
        std::lock_guard lock(mutex_);
        // Recorded whether or not a handler is registered for the name.
        posted_.push_back(name);
        for (const auto& [token, entry] : handlers_) {
            if (entry.first == name) {
                matching.push_back(entry.second);
            }
        }
    }
    // The shared pointers keep each handler alive here, so one cancelled during this loop is still
    // called for this post.
    for (const auto& handler : matching) {
        (*handler)();
    }
}

std::vector<std::string> SystemNotifyCenter::postedNames() const {
    std::lock_guard lock(mutex_);
    return posted_;
}

}  // namespace platform::foundation
