#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/ModelWaitlist.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The model waitlists, from the profile's "modelWaitlist":
//   {"statuses": {"<use-case id>": "joined" | "notJoined"},
//    "error": "<description>"   (every query fails with it)}
// A use case the profile does not list is not joined. A query answers with the state at the
// moment it answers, on the background executor; while held, queries wait until a test answers
// them, in any order. Thread-safe.
class SimModelWaitlist : public services::ModelWaitlistService {
  public:
    using Status = services::ModelWaitlistStatus;
    using Completion = std::function<void(services::ServiceResult<Status>)>;

    explicit SimModelWaitlist(const ProfileSection& profile);

    void waitlist(const std::string& usecaseIdentifier, Completion completion) override;

    // The world.
    void setStatus(const std::string& useCase, Status status);
    void setError(std::optional<services::ServiceError> error);
    std::size_t queries() const;
    void holdQueries(bool held);
    std::size_t heldQueries() const;
    // Answers the held query at `index` (0 is the oldest) with this answer.
    void answerHeldQuery(std::size_t index, services::ServiceResult<Status> answer);

  private:
    struct Held {
        std::string useCase;
        Completion completion;
    };
    services::ServiceResult<Status> answerLocked(const std::string& useCase) const;

    mutable std::mutex mutex_;
    std::map<std::string, Status> statuses_;
    std::optional<services::ServiceError> error_;
    std::size_t queries_ = 0;
    bool held_ = false;
    std::deque<Held> heldQueries_;
};

}  // namespace platform::sim
