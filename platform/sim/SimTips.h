#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Tips.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The tips framework, from the profile's "tips":
//   {"groupContainerUnavailable": false, "configureError": "<description>",
//    "statuses": {"<tip id>": "available" | "pending" | "invalidated"}}
// A tip the profile does not list is available once the framework is configured and its rules
// hold. A status sequence yields the tip's status when it starts and after every change the
// world makes, on the background executor. Thread-safe.
class SimTips : public services::TipsFramework {
  public:
    explicit SimTips(const ProfileSection& profile);

    services::ServiceResult<std::string> groupContainerLocation() const override;
    std::optional<services::ServiceError> configure(
        const std::vector<services::TipsOption>& options) override;
    services::TipStatus status(const services::TipDefinition& tip) const override;
    dispatch::AsyncStream<services::TipStatus> statusUpdates(
        const services::TipDefinition& tip) override;
    services::TipContent content(const std::string& tipID) const override;

    // The world: a tip's own status (sent to its open sequences), the end of its sequences.
    void setStatus(const std::string& tipID, services::TipStatus status);
    void endUpdates(const std::string& tipID);
    std::size_t configureCalls() const;
    bool configured() const;
    std::vector<services::TipsOption> configuredOptions() const;
    std::size_t openUpdateSequences(const std::string& tipID) const;

  private:
    struct Sequence {
        std::vector<services::TipRule> rules;
        dispatch::AsyncStream<services::TipStatus>::Continuation continuation;
    };
    services::TipStatus statusLocked(const std::string& tipID,
                                     const std::vector<services::TipRule>& rules) const;

    mutable std::mutex mutex_;
    bool groupContainerUnavailable_;
    std::optional<services::ServiceError> configureError_;
    std::map<std::string, services::TipStatus> statuses_;
    bool configured_ = false;
    std::size_t configureCalls_ = 0;
    std::vector<services::TipsOption> options_;
    std::map<std::string, std::vector<Sequence>> sequences_;
};

}  // namespace platform::sim
