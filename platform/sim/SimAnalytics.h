#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The analytics service, from the profile's "analytics": {"records": true}. A recorded event's
// payload is built later, by a task on the background executor, as the service collects it; an
// event that is not recorded is refused and its payload never built.
class SimAnalytics : public services::AnalyticsService,
                     public std::enable_shared_from_this<SimAnalytics> {
  public:
    struct Event {
        std::string name;
        std::optional<plist::Dictionary> payload;
    };

    explicit SimAnalytics(const ProfileSection& profile);

    bool sendAnalyticsEventLazy(const std::string& event, PayloadBuilder builder) override;

    void setRecords(bool records);
    // The events collected so far, with the payloads their builders gave.
    std::vector<Event> events() const;
    std::size_t eventsSent() const;

  private:
    mutable std::mutex mutex_;
    bool records_;
    std::size_t sent_ = 0;
    std::vector<Event> events_;
};

}  // namespace platform::sim
