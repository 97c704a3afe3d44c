/*
 * Answers availability queries per use case and simulates the opt-in setting. A query returns the
 * present status together with a stream, whose continuation is filed under the use case so that
 * later changes can reach it. Opt-in updates follow a separate path: each is logged, then either
 * queued or passed to answer(), which applies the value and posts the completion. One mutex guards
 * the maps, the queue, the counters and the error, while the opt-in value lives in its own
 * SimValue and is registered as lasting state.
 */
#include "platform/sim/SimModelAvailability.h"

#include <algorithm>

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

namespace {

// Turns the "reasons" texts into a set, so a reason listed twice counts once. One unknown name
// rejects the whole list: with one good and one bad name the result is nullopt, not a set of one.
template <class Reason>
std::optional<std::set<Reason>> reasonsFromProfile(const ProfileSection& section,
                                                   std::optional<Reason> (*named)(std::string_view),
                                                   const char* expected) {
    std::set<Reason> reasons;
    for (const auto& text : section.texts("reasons")) {
        auto reason = named(text);
        if (!reason) {
            section.reject("reasons", expected);
            return std::nullopt;
        }
        reasons.insert(*reason);
    }
    return reasons;
}

}  // namespace

std::optional<SimModelAvailability::Status> SimModelAvailability::statusFromProfile(
    const ProfileSection& section) {
    auto kind = section.text("status", "");
    if (kind == "available") {
        return Status::available();
    }
    if (kind == "restricted") {
        auto reasons = reasonsFromProfile<services::ModelRestrictedReason>(
            section, services::restrictedReasonNamed, "names of restricted reasons");
        // This tests whether the list was readable, not whether it has entries: an empty set still
        // gives a restricted status.
        return reasons ? std::optional(Status::restricted({*reasons})) : std::nullopt;
    }
    if (kind == "unavailable") {
        auto reasons = reasonsFromProfile<services::ModelUnavailableReason>(
            section, services::unavailableReasonNamed, "names of unavailable reasons");
        return reasons ? std::optional(Status::unavailable({*reasons})) : std::nullopt;
    }
    if (kind == "other") {
        return Status::other(section.text("name", "other"));
    }
    section.reject("status", "\"available\", \"restricted\", \"unavailable\" or \"other\"");
    return std::nullopt;
}

SimModelAvailability::SimModelAvailability(const ProfileSection& profile)
    : optInError_(profileError(profile, "optInUpdateError")) {
    auto useCases = profile.section("useCases");
    for (const auto& id : useCases.keys()) {
        // A use case with a rejected status is left out of the map, so current() treats it like
        // one that was not listed.
        if (auto status = statusFromProfile(useCases.section(id))) {
            statuses_.emplace(id, std::move(*status));
        }
    }
    lasting_.add("optInStatus", optInStatus_);
}

// The status is read and the continuation filed under one lock. A concurrent setAvailability()
// therefore lands either in the returned status or in the stream, and is neither lost nor
// delivered twice.
services::CurrentModelAvailability SimModelAvailability::current(
    const services::ModelAvailabilityParameters& parameters) {
    recordServiceCall("ModelAvailabilityService", "current", parameters.useCaseIdentifier);
    auto [stream, continuation] = dispatch::AsyncStream<Status>::make();
    std::lock_guard lock(mutex_);
    ++currentCalls_;
    auto& open = changes_[parameters.useCaseIdentifier];
    // Drops the continuations that report themselves abandoned, so repeated queries for one use
    // case do not pile up dead entries.
    std::erase_if(open, [](const auto& c) { return c.isAbandoned(); });
    open.push_back(continuation);
    auto found = statuses_.find(parameters.useCaseIdentifier);
    Status status = found != statuses_.end()
                        ? found->second
                        : Status::unavailable({{services::ModelUnavailableReason::unknown}});
    return {std::move(status), stream};
}

// Stores the status before yielding it, both under the lock, so streams receive changes in the
// same order as the map. The same status set twice is yielded twice.
void SimModelAvailability::setAvailability(const std::string& useCase, Status status) {
    std::lock_guard lock(mutex_);
    statuses_.insert_or_assign(useCase, status);
    auto& open = changes_[useCase];
    std::erase_if(open, [](const auto& c) { return c.isAbandoned(); });
    for (const auto& continuation : open) {
        continuation.yield(status);
    }
}

// Finishes the open streams and forgets them, but keeps the stored status. A later current() call
// opens a fresh stream for the same use case.
void SimModelAvailability::endChanges(const std::string& useCase) {
    std::lock_guard lock(mutex_);
    for (const auto& continuation : changes_[useCase]) {
        continuation.finish();
    }
    changes_.erase(useCase);
}

std::size_t SimModelAvailability::openChangeSequences(const std::string& useCase) const {
    std::lock_guard lock(mutex_);
    auto found = changes_.find(useCase);
    if (found == changes_.end()) {
        return 0;
    }
    return std::count_if(found->second.begin(), found->second.end(),
                         [](const auto& c) { return !c.isAbandoned(); });
}

std::size_t SimModelAvailability::currentCalls() const {
    std::lock_guard lock(mutex_);
    return currentCalls_;
}

// The value is logged on arrival, even if the update is then held or later fails. The lock is
// released before answer(), which takes the same non-recursive mutex.
void SimModelAvailability::updateOptInStatus(bool optedIn, Completion completion) {
    recordServiceCall("ModelAvailabilityService", "updateOptInStatus", optedIn);
    PendingUpdate update{optedIn, std::move(completion)};
    {
        std::lock_guard lock(mutex_);
        received_.push_back(optedIn);
        if (holdOptInUpdates_) {
            heldUpdates_.push_back(std::move(update));
            return;
        }
    }
    answer(std::move(update));
}

// Uses the error in force when the update is answered, not when it arrived, so a held update can
// still be made to fail. On failure the opt-in value stays as it was; on success it is set before
// the completion is posted, so the callback can already read it.
void SimModelAvailability::answer(PendingUpdate update) {
    std::optional<services::ServiceError> error;
    {
        std::lock_guard lock(mutex_);
        error = optInError_;
    }
    if (!error) {
        optInStatus_.set(update.optedIn);
    }
    platform::background().post(
        [completion = std::move(update.completion), error] { completion(error); });
}

void SimModelAvailability::setOptInUpdateError(std::optional<services::ServiceError> error) {
    std::lock_guard lock(mutex_);
    optInError_ = std::move(error);
}

// Turning the hold off does not release updates already queued; each still needs its own
// completeHeldOptInUpdate() call.
void SimModelAvailability::holdOptInUpdates(bool held) {
    std::lock_guard lock(mutex_);
    holdOptInUpdates_ = held;
}

std::size_t SimModelAvailability::heldOptInUpdates() const {
    std::lock_guard lock(mutex_);
    return heldUpdates_.size();
}

// Takes the oldest update out under the lock and answers it after unlocking. Does nothing when
// none is held.
void SimModelAvailability::completeHeldOptInUpdate() {
    PendingUpdate update;
    {
        std::lock_guard lock(mutex_);
        if (heldUpdates_.empty()) {
            return;
        }
        update = std::move(heldUpdates_.front());
        heldUpdates_.pop_front();
    }
    answer(std::move(update));
}

std::vector<bool> SimModelAvailability::receivedOptInUpdates() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::optional<bool> SimModelAvailability::optInStatus() const {
    return optInStatus_.get();
}

}  // namespace platform::sim
