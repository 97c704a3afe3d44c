/*
 * Counts analytics events and, while recording is on, collects them with payloads built on the
 * background executor. The mutex guards the switch, the count and the list. An event shows up in
 * events() only once its task has run, though eventsSent() counts it at once, even when it is
 * refused.
 */
#include "platform/sim/SimAnalytics.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

SimAnalytics::SimAnalytics(const ProfileSection& profile)
    : records_(profile.boolean("records", true)) {}

bool SimAnalytics::sendAnalyticsEventLazy(const std::string& event, PayloadBuilder builder) {
    recordServiceCall("AnalyticsService", "sendAnalyticsEventLazy", event);
    {
        std::lock_guard lock(mutex_);
        ++sent_;
        if (!records_) {
            return false;
        }
    }
    std::weak_ptr<SimAnalytics> weak = weak_from_this();
    platform::background().post([weak, event, builder = std::move(builder)] {
        // Built before the lock is taken, so a slow builder does not block other callers.
        auto payload = builder();
        if (auto self = weak.lock()) {
            std::lock_guard lock(self->mutex_);
            self->events_.push_back({event, std::move(payload)});
        }
    });
    return true;
}

void SimAnalytics::setRecords(bool records) {
    std::lock_guard lock(mutex_);
    records_ = records;
}

std::vector<SimAnalytics::Event> SimAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::size_t SimAnalytics::eventsSent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

}  // namespace platform::sim
