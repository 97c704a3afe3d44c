#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/FeatureTicket.h"
#include "platform/services/ServiceResult.h"

namespace platform::services {

// The platform's cloud feature service: waitlist tickets per feature and the pending follow-up
// that invites the user to finish setting a feature up. Every completion runs once, on any
// thread.
class CloudFeatureManager {
  public:
    virtual ~CloudFeatureManager() = default;

    // The status of the feature's ticket, without joining.
    virtual void ticketStatus(
        const std::string& feature,
        std::function<void(ServiceResult<FeatureTicketStatus>)> completion) = 0;
    // Asks for a ticket, which joins the feature's waitlist.
    virtual void ticket(const std::string& feature,
                        std::function<void(ServiceResult<FeatureTicket>)> completion) = 0;
    // Clears the pending follow-up.
    virtual void clearFollowUp(std::function<void(std::optional<ServiceError>)> completion) = 0;

    static std::shared_ptr<CloudFeatureManager> shared() {
        return platform::service<CloudFeatureManager>();
    }
};

}  // namespace platform::services
