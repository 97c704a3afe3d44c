#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/services/CloudFeatureManager.h"
#include "platform/services/CloudFollowUp.h"
#include "platform/services/IntelligenceOptIn.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The cloud feature service with the intelligence opt-in and the follow-up, from the profile's
// "cloudFeatures":
//   "tickets": {"<feature>": "notYetQueued" | "enqueued" | "active" | <raw value>},
//   "ticketError": "<description>"        (ticket calls fail with it),
//   "optedIn": false, "followUpEngaged": false, "followUpPending": false,
//   "clearFollowUpError": "<description>"
// A feature the profile does not list has not been queued. Asking for a ticket of a feature not
// yet queued joins its waitlist (enqueued). Completions run on the background executor; the two
// flags are safe to read and write from any thread.
class SimCloudFeatures : public services::CloudFeatureManager,
                         public services::IntelligenceOptIn,
                         public services::CloudFollowUp {
  public:
    explicit SimCloudFeatures(const ProfileSection& profile);

    void ticketStatus(const std::string& feature,
                      std::function<void(services::ServiceResult<services::FeatureTicketStatus>)>
                          completion) override;
    void ticket(
        const std::string& feature,
        std::function<void(services::ServiceResult<services::FeatureTicket>)> completion) override;
    void clearFollowUp(
        std::function<void(std::optional<services::ServiceError>)> completion) override;

    bool isOptedIn() const override;
    void setOptedIn(bool optedIn) override;
    bool hasEngaged() const override;
    void setHasEngaged(bool engaged) override;

    // The world.
    void setTicketStatus(const std::string& feature, services::FeatureTicketStatus status);
    services::FeatureTicketStatus ticketStatusOf(const std::string& feature) const;
    void setTicketError(std::optional<services::ServiceError> error);
    std::size_t ticketStatusRequests() const;
    std::size_t ticketRequests() const;
    bool followUpPending() const;
    void setFollowUpPending(bool pending);
    std::size_t followUpClears() const;

    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    SimValue<std::map<std::string, services::FeatureTicketStatus>> tickets_;
    SimValue<std::optional<services::ServiceError>> ticketError_;
    SimValue<std::optional<services::ServiceError>> clearFollowUpError_;
    SimValue<bool> optedIn_;
    SimValue<bool> followUpEngaged_;
    SimValue<bool> followUpPending_;
    SimValue<std::size_t> ticketStatusRequests_;
    SimValue<std::size_t> ticketRequests_;
    SimValue<std::size_t> followUpClears_;
    SimStateFields lasting_{"cloudFeatures"};
};

}  // namespace platform::sim
