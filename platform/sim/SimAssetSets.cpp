/*
 * Notes each asset update request and completes it, either at once or when completeHeldUpdates()
 * is called. Both paths end in complete(), which posts the completion as a task instead of calling
 * it directly. The mutex guards the requests, the switch and the held updates, and is released
 * before complete(), which locks it again.
 */
#include "platform/sim/SimAssetSets.h"

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

SimAssetSets::SimAssetSets(const ProfileSection& profile)
    : updateError_(profileError(profile, "updateError")),
      completes_(profile.boolean("completes", true)) {}

void SimAssetSets::updateAssets(const std::string& subscriber,
                                std::optional<std::string> subscription,
                                std::optional<std::vector<std::string>>,
                                std::shared_ptr<dispatch::Queue> queue, Progress,
                                Completion completion) {
    recordServiceCall("AssetSetManager", "updateAssets", subscriber, subscription);
    Pending pending{std::move(queue), std::move(completion)};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({subscriber, std::move(subscription)});
        if (!completes_) {
            held_.push_back(std::move(pending));
            return;
        }
    }
    complete(std::move(pending));
}

void SimAssetSets::complete(Pending pending) {
    std::optional<services::ServiceError> error;
    {
        std::lock_guard lock(mutex_);
        error = updateError_;
    }
    // The task carries its own copy of the error and no pointer to this object, so it can run
    // after the object is gone.
    auto task = [completion = std::move(pending.completion), error] { completion(error); };
    if (pending.queue) {
        pending.queue->async(std::move(task));
    } else {
        platform::background().post(std::move(task));
    }
}

std::vector<SimAssetSets::Request> SimAssetSets::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void SimAssetSets::setCompletes(bool completes) {
    std::lock_guard lock(mutex_);
    // Affects later requests only; updates already held still wait for completeHeldUpdates().
    completes_ = completes;
}

void SimAssetSets::completeHeldUpdates() {
    std::deque<Pending> held;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the shared list in one step, so each held update is completed once even
        // if two threads call this.
        held.swap(held_);
    }
    for (auto& pending : held) {
        complete(std::move(pending));
    }
}

}  // namespace platform::sim
