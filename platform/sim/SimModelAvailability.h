#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ModelAvailability.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The model availability service, from the profile's "modelAvailability":
//   "useCases": { "<use-case id>": {"status": "available" | "restricted" | "unavailable" | "other",
//                                   "reasons": ["<reason>", ...], "name": "<other kind>"} },
//   "optInUpdateError": "<description>"   (every opt-in update fails with it)
// A use case the profile does not list is unavailable for an unknown reason. A new availability
// goes to every open change sequence of its use case; completions run on the background
// executor. Thread-safe.
class SimModelAvailability : public services::ModelAvailabilityService {
  public:
    using Status = services::ModelAvailabilityStatus;

    explicit SimModelAvailability(const ProfileSection& profile);

    services::CurrentModelAvailability current(
        const services::ModelAvailabilityParameters& parameters) override;
    void updateOptInStatus(bool optedIn, Completion completion) override;

    // The world: a new availability (sent to the open change sequences), the end of them.
    void setAvailability(const std::string& useCase, Status status);
    void endChanges(const std::string& useCase);
    std::size_t openChangeSequences(const std::string& useCase) const;
    std::size_t currentCalls() const;

    // Opt-in updates. While held, each update waits until completeHeldOptInUpdate() answers the
    // oldest one; the service takes the value when it answers.
    void setOptInUpdateError(std::optional<services::ServiceError> error);
    void holdOptInUpdates(bool held);
    std::size_t heldOptInUpdates() const;
    void completeHeldOptInUpdate();
    // Every value received, in the order the calls arrived, and the value the service now holds.
    std::vector<bool> receivedOptInUpdates() const;
    std::optional<bool> optInStatus() const;

    // A status from a profile object; a bad field is reported and gives nothing.
    static std::optional<Status> statusFromProfile(const ProfileSection& section);

    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    struct PendingUpdate {
        bool optedIn = false;
        Completion completion;
    };
    void answer(PendingUpdate update);

    mutable std::mutex mutex_;
    std::map<std::string, Status> statuses_;
    std::map<std::string, std::vector<dispatch::AsyncStream<Status>::Continuation>> changes_;
    std::size_t currentCalls_ = 0;
    std::optional<services::ServiceError> optInError_;
    bool holdOptInUpdates_ = false;
    std::deque<PendingUpdate> heldUpdates_;
    std::vector<bool> received_;
    SimValue<std::optional<bool>> optInStatus_;
    SimStateFields lasting_{"modelAvailability"};
};

}  // namespace platform::sim
