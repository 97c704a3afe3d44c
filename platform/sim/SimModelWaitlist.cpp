/*
 * Answers waitlist queries from a status table or with a configured error. A query is answered at
 * once from the current state, or parked until a test supplies its result. Either way the
 * completion is posted to the background executor, not called inline. One mutex guards the table,
 * the error, the counter and the parked queries.
 */
#include "platform/sim/SimModelWaitlist.h"

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

SimModelWaitlist::SimModelWaitlist(const ProfileSection& profile) {
    auto statuses = profile.section("statuses");
    for (const auto& useCase : statuses.keys()) {
        auto text = statuses.text(useCase, "notJoined");
        if (text == "joined") {
            statuses_[useCase] = Status::joined;
        } else if (text == "notJoined") {
            statuses_[useCase] = Status::notJoined;
        } else {
            // The bad entry is reported and left out of the table, so a query for it yields
            // notJoined.
            statuses.reject(useCase, "\"joined\" or \"notJoined\"");
        }
    }
    if (auto error = profile.optionalText("error")) {
        error_ = services::ServiceError{*error};
    }
}

// The caller must hold mutex_. A configured error wins over any status, including that of a listed
// use case.
services::ServiceResult<SimModelWaitlist::Status> SimModelWaitlist::answerLocked(
    const std::string& useCase) const {
    if (error_) {
        return *error_;
    }
    auto found = statuses_.find(useCase);
    return found == statuses_.end() ? Status::notJoined : found->second;
}

void SimModelWaitlist::waitlist(const std::string& usecaseIdentifier, Completion completion) {
    recordServiceCall("ModelWaitlistService", "waitlist", usecaseIdentifier);
    std::unique_lock lock(mutex_);
    ++queries_;
    if (held_) {
        // A parked query is already counted in queries_. Turning the hold off later does not
        // answer it.
        heldQueries_.push_back({usecaseIdentifier, std::move(completion)});
        return;
    }
    // The result is fixed here under the lock, so a setStatus() call made before the completion
    // runs does not change it.
    auto answer = answerLocked(usecaseIdentifier);
    lock.unlock();
    platform::background().post(
        [completion = std::move(completion), answer = std::move(answer)] { completion(answer); });
}

void SimModelWaitlist::setStatus(const std::string& useCase, Status status) {
    std::lock_guard lock(mutex_);
    statuses_[useCase] = status;
}

void SimModelWaitlist::setError(std::optional<services::ServiceError> error) {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
}

std::size_t SimModelWaitlist::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}

void SimModelWaitlist::holdQueries(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

std::size_t SimModelWaitlist::heldQueries() const {
    std::lock_guard lock(mutex_);
    return heldQueries_.size();
}

// The caller's answer is used as given, without consulting the table or the configured error. An
// index past the end is ignored. Erasing shifts later queries down: with three held, answering
// index 1 makes the former index 2 the new index 1.
void SimModelWaitlist::answerHeldQuery(std::size_t index, services::ServiceResult<Status> answer) {
    Completion completion;
    {
        std::lock_guard lock(mutex_);
        if (index >= heldQueries_.size()) {
            return;
        }
        completion = std::move(heldQueries_[index].completion);
        heldQueries_.erase(heldQueries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    platform::background().post(
        [completion = std::move(completion), answer = std::move(answer)] { completion(answer); });
}

}  // namespace platform::sim
