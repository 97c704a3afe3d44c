#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/foundation/PropertyList.h"

namespace platform::services {

// The platform's analytics service. An event's payload is built only when the service records
// the event: it calls the builder later, possibly on another thread, or never.
class AnalyticsService {
  public:
    using PayloadBuilder = std::function<std::optional<plist::Dictionary>()>;

    virtual ~AnalyticsService() = default;
    // Whether the service accepted the event.
    virtual bool sendAnalyticsEventLazy(const std::string& event, PayloadBuilder builder) = 0;

    static std::shared_ptr<AnalyticsService> shared() {
        return platform::service<AnalyticsService>();
    }
};

}  // namespace platform::services
