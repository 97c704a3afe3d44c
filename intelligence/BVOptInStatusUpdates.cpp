/*
 * Keeps one update in flight. enqueue() starts an update at once when idle and otherwise parks it;
 * finished() starts the oldest parked one or goes idle.
 */
#include "intelligence/BVOptInStatusUpdates.h"

#include "platform/Platform.h"
#include "platform/services/ModelAvailability.h"

namespace elvo {

void BVOptInStatusUpdates::enqueue(bool optedIn, Outcome outcome) {
    {
        std::lock_guard lock(mutex_);
        if (running_) {
            waiting_.push_back({optedIn, std::move(outcome)});
            return;
        }
        running_ = true;
    }
    start({optedIn, std::move(outcome)});
}

void BVOptInStatusUpdates::start(Update update) {
    platform::background().post([self = shared_from_this(), update = std::move(update)] {
        platform::services::ModelAvailability::updateOptInStatus(
            update.optedIn, [self, outcome = update.outcome](auto error) {
                // The outcome runs before the next update starts, which keeps outcomes in order
                // too.
                outcome(error);
                self->finished();
            });
    });
}

void BVOptInStatusUpdates::finished() {
    Update next;
    {
        std::lock_guard lock(mutex_);
        // Testing for emptiness and clearing running_ under one lock keeps a concurrent enqueue()
        // from parking an update that nobody would start.
        if (waiting_.empty()) {
            running_ = false;
            return;
        }
        next = std::move(waiting_.front());
        waiting_.pop_front();
    }
    start(std::move(next));
}

}  // namespace elvo
