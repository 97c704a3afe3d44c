/*
 * Holds one immutable receivers dictionary and hands out preference objects that reach it through
 * a weak pointer. A change swaps the shared pointer under the mutex, so a reader that already
 * holds the old dictionary keeps it intact. The objects are tracked weakly, so tracking does not
 * extend their lives.
 */
#include "platform/sim/SimSearchReceivers.h"

#include <algorithm>

#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

class SimSearchReceivers::Preferences : public services::SearchReceiverPreferences {
  public:
    explicit Preferences(std::weak_ptr<const SimSearchReceivers> source)
        : source_(std::move(source)) {}

    std::shared_ptr<const plist::Dictionary> dictionary() const override {
        recordServiceCall("SearchReceiverPreferences", "dictionary");
        auto source = source_.lock();
        // Null stands for no data, and also for a source that has been destroyed.
        return source ? source->receivers() : nullptr;
    }

    using SearchReceiverPreferences::notifyChanged;

  private:
    std::weak_ptr<const SimSearchReceivers> source_;
};

SimSearchReceivers::SimSearchReceivers(const ProfileSection& applications) {
    if (!applications.has("searchReceivers")) {
        return;
    }
    auto value = applications.propertyList("searchReceivers");
    if (value && value->dictionary()) {
        // Copied, since the parsed value ends with this constructor. A missing key or a rejected
        // value leaves receivers_ null.
        receivers_ = std::make_shared<const plist::Dictionary>(*value->dictionary());
    } else if (value) {
        applications.reject("searchReceivers", "an object");
    }
}

std::shared_ptr<services::SearchReceiverPreferences> SimSearchReceivers::makePreferences() {
    recordServiceCall("SearchReceivers", "makePreferences");
    // weak_from_this() is empty unless a shared_ptr owns this object, and dictionary() would then
    // answer null.
    auto made = std::make_shared<Preferences>(weak_from_this());
    std::lock_guard lock(mutex_);
    std::erase_if(made_, [](const auto& weak) { return weak.expired(); });
    made_.push_back(made);
    return made;
}

std::shared_ptr<const plist::Dictionary> SimSearchReceivers::receivers() const {
    std::lock_guard lock(mutex_);
    return receivers_;
}

void SimSearchReceivers::setReceivers(std::optional<plist::Dictionary> receivers) {
    std::vector<std::shared_ptr<Preferences>> live;
    {
        std::lock_guard lock(mutex_);
        receivers_ =
            receivers ? std::make_shared<const plist::Dictionary>(std::move(*receivers)) : nullptr;
        for (const auto& weak : made_) {
            if (auto object = weak.lock()) {
                live.push_back(std::move(object));
            }
        }
    }
    // Notified after the lock is released: a handler that reads dictionary() comes back to
    // receivers(), which takes the same non-recursive mutex.
    for (const auto& object : live) {
        object->notifyChanged();
    }
}

std::size_t SimSearchReceivers::liveCount() const {
    std::lock_guard lock(mutex_);
    // Expired entries stay in made_ until the next makePreferences(), so its size may be too high:
    // three made and one released gives 2 here.
    return static_cast<std::size_t>(std::count_if(
        made_.begin(), made_.end(), [](const auto& weak) { return !weak.expired(); }));
}

}  // namespace platform::sim
