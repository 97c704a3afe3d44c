/*
 * Simulates the tips framework from profile settings and lets the calling code change what it
 * answers. The constructor reads the failures to simulate and the status of each listed tip;
 * configure() must then succeed before a tip can be anything but pending. status(),
 * statusUpdates() and setStatus() all take their answer from statusLocked(), so a single query and
 * an open stream follow the same rules. One mutex guards the changing state, and setStatus() and
 * endUpdates() reach the streams that statusUpdates() registered.
 */
#include "platform/sim/SimTips.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::TipStatus;

namespace {

// Inverts services::describe() by trying each status in turn, so the profile must spell a status
// as describe() does. A name that matches none gives nullopt, which the constructor turns into a
// rejection.
std::optional<TipStatus> statusNamed(const std::string& name) {
    for (auto status : {TipStatus::pending, TipStatus::available, TipStatus::invalidated}) {
        if (services::describe(status) == name) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace

SimTips::SimTips(const ProfileSection& profile)
    : groupContainerUnavailable_(profile.boolean("groupContainerUnavailable", false)) {
    if (auto error = profile.optionalText("configureError")) {
        configureError_ = services::ServiceError{*error};
    }
    auto statuses = profile.section("statuses");
    for (const auto& tip : statuses.keys()) {
        if (auto status = statusNamed(statuses.text(tip, ""))) {
            statuses_[tip] = *status;
        } else {
            // A rejected tip gets no entry in statuses_, so statusLocked() later treats it like a
            // tip the profile does not list.
            statuses.reject(tip, "\"available\", \"pending\" or \"invalidated\"");
        }
    }
}

services::ServiceResult<std::string> SimTips::groupContainerLocation() const {
    recordServiceCall("TipsFramework", "groupContainerLocation");
    std::lock_guard lock(mutex_);
    if (groupContainerUnavailable_) {
        return services::ServiceError{"The shared tips group container is unavailable."};
    }
    return std::string("sim-group-containers/tips");
}

std::optional<services::ServiceError> SimTips::configure(
    const std::vector<services::TipsOption>& options) {
    recordServiceCall("TipsFramework", "configure");
    std::lock_guard lock(mutex_);
    // Counts attempts, including those that fail below.
    ++configureCalls_;
    if (configured_) {
        return services::ServiceError{"The tips framework is already configured."};
    }
    // The simulated error returns before configured_ is set, so a retry fails the same way and
    // tips stay pending.
    if (configureError_) {
        return configureError_;
    }
    configured_ = true;
    options_ = options;
    return std::nullopt;
}

// The caller must hold mutex_. It is not recursive, so a rule's isSatisfied() must not call back
// into this object. Configuration and rules outrank the stored status: a tip stored as invalidated
// still reads as pending while one of its rules fails. An empty rule list counts as satisfied.
TipStatus SimTips::statusLocked(const std::string& tipID,
                                const std::vector<services::TipRule>& rules) const {
    if (!configured_ || !std::all_of(rules.begin(), rules.end(),
                                     [](const auto& rule) { return rule.isSatisfied(); })) {
        return TipStatus::pending;
    }
    auto found = statuses_.find(tipID);
    return found == statuses_.end() ? TipStatus::available : found->second;
}

TipStatus SimTips::status(const services::TipDefinition& tip) const {
    recordServiceCall("TipsFramework", "status", tip.id());
    auto rules = tip.rules();
    std::lock_guard lock(mutex_);
    return statusLocked(tip.id(), rules);
}

dispatch::AsyncStream<TipStatus> SimTips::statusUpdates(const services::TipDefinition& tip) {
    recordServiceCall("TipsFramework", "statusUpdates", tip.id());
    auto [stream, continuation] = dispatch::AsyncStream<TipStatus>::make();
    auto rules = tip.rules();
    // The first yield and the registration share one lock. If it were released between them, a
    // setStatus() could slip in and this stream would miss the change.
    std::lock_guard lock(mutex_);
    continuation.yield(statusLocked(tip.id(), rules));
    sequences_[tip.id()].push_back({std::move(rules), continuation});
    return stream;
}

services::TipContent SimTips::content(const std::string& tipID) const {
    recordServiceCall("TipsFramework", "content", tipID);
    return {"Tip " + tipID, "Learn what is new in Settings."};
}

void SimTips::setStatus(const std::string& tipID, TipStatus status) {
    std::lock_guard lock(mutex_);
    statuses_[tipID] = status;
    // Each stream is judged by the rules it was opened with, so one change can yield available to
    // one stream and pending to another.
    for (auto& sequence : sequences_[tipID]) {
        sequence.continuation.yield(statusLocked(tipID, sequence.rules));
    }
}

void SimTips::endUpdates(const std::string& tipID) {
    std::lock_guard lock(mutex_);
    for (auto& sequence : sequences_[tipID]) {
        sequence.continuation.finish();
    }
}

std::size_t SimTips::configureCalls() const {
    std::lock_guard lock(mutex_);
    return configureCalls_;
}

bool SimTips::configured() const {
    std::lock_guard lock(mutex_);
    return configured_;
}

std::vector<services::TipsOption> SimTips::configuredOptions() const {
    std::lock_guard lock(mutex_);
    return options_;
}

std::size_t SimTips::openUpdateSequences(const std::string& tipID) const {
    std::lock_guard lock(mutex_);
    auto found = sequences_.find(tipID);
    if (found == sequences_.end()) {
        return 0;
    }
    // Abandoned sequences stay in the list, so the size of the vector would count too many.
    return std::count_if(found->second.begin(), found->second.end(),
                         [](const auto& sequence) { return !sequence.continuation.isAbandoned(); });
}

}  // namespace platform::sim
