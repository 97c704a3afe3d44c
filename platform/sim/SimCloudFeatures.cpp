#include "platform/sim/SimCloudFeatures.h"

#include "platform/sim/SimServiceError.h"

namespace platform::sim {

namespace {

using services::FeatureTicketStatus;

std::optional<FeatureTicketStatus> ticketStatusFromProfile(const ProfileSection& tickets,
                                                           const std::string& feature) {
    auto value = tickets.propertyList(feature);
    if (!value) {
        return std::nullopt;
    }
    if (auto raw = value->int64()) {
        return FeatureTicketStatus{*raw};
    }
    if (const auto* name = value->string()) {
        for (const auto& status : {FeatureTicketStatus::notYetQueued, FeatureTicketStatus::enqueued,
                                   FeatureTicketStatus::active}) {
            if (status.description() == *name) {
                return status;
            }
        }
    }
    tickets.reject(feature, "\"notYetQueued\", \"enqueued\", \"active\" or an integer");
    return std::nullopt;
}

}  // namespace

SimCloudFeatures::SimCloudFeatures(const ProfileSection& profile)
    : ticketError_(profileError(profile, "ticketError")),
      clearFollowUpError_(profileError(profile, "clearFollowUpError")),
      optedIn_(profile.boolean("optedIn", false)),
      followUpEngaged_(profile.boolean("followUpEngaged", false)),
      followUpPending_(profile.boolean("followUpPending", false)) {
    auto tickets = profile.section("tickets");
    for (const auto& feature : tickets.keys()) {
        if (auto status = ticketStatusFromProfile(tickets, feature)) {
            tickets_.emplace(feature, *status);
        }
    }
}

FeatureTicketStatus SimCloudFeatures::statusLocked(const std::string& feature) const {
    auto found = tickets_.find(feature);
    return found == tickets_.end() ? FeatureTicketStatus::notYetQueued : found->second;
}

void SimCloudFeatures::ticketStatus(
    const std::string& feature,
    std::function<void(services::ServiceResult<FeatureTicketStatus>)> completion) {
    std::lock_guard lock(mutex_);
    ++ticketStatusRequests_;
    services::ServiceResult<FeatureTicketStatus> result =
        ticketError_ ? services::ServiceResult<FeatureTicketStatus>(*ticketError_)
                     : services::ServiceResult<FeatureTicketStatus>(statusLocked(feature));
    platform::background().post(
        [completion = std::move(completion), result] { completion(result); });
}

void SimCloudFeatures::ticket(
    const std::string& feature,
    std::function<void(services::ServiceResult<services::FeatureTicket>)> completion) {
    std::lock_guard lock(mutex_);
    ++ticketRequests_;
    std::optional<services::ServiceResult<services::FeatureTicket>> result;
    if (ticketError_) {
        result.emplace(*ticketError_);
    } else {
        if (statusLocked(feature) == FeatureTicketStatus::notYetQueued) {
            tickets_.insert_or_assign(feature, FeatureTicketStatus::enqueued);
        }
        result.emplace(services::FeatureTicket{feature, statusLocked(feature)});
    }
    platform::background().post(
        [completion = std::move(completion), result = std::move(*result)] { completion(result); });
}

void SimCloudFeatures::clearFollowUp(
    std::function<void(std::optional<services::ServiceError>)> completion) {
    std::lock_guard lock(mutex_);
    ++followUpClears_;
    if (!clearFollowUpError_) {
        followUpPending_ = false;
    }
    platform::background().post(
        [completion = std::move(completion), error = clearFollowUpError_] { completion(error); });
}

bool SimCloudFeatures::isOptedIn() const {
    std::lock_guard lock(mutex_);
    return optedIn_;
}

void SimCloudFeatures::setOptedIn(bool optedIn) {
    std::lock_guard lock(mutex_);
    optedIn_ = optedIn;
}

bool SimCloudFeatures::hasEngaged() const {
    std::lock_guard lock(mutex_);
    return followUpEngaged_;
}

void SimCloudFeatures::setHasEngaged(bool engaged) {
    std::lock_guard lock(mutex_);
    followUpEngaged_ = engaged;
}

void SimCloudFeatures::setTicketStatus(const std::string& feature, FeatureTicketStatus status) {
    std::lock_guard lock(mutex_);
    tickets_.insert_or_assign(feature, status);
}

FeatureTicketStatus SimCloudFeatures::ticketStatusOf(const std::string& feature) const {
    std::lock_guard lock(mutex_);
    return statusLocked(feature);
}

void SimCloudFeatures::setTicketError(std::optional<services::ServiceError> error) {
    std::lock_guard lock(mutex_);
    ticketError_ = std::move(error);
}

std::size_t SimCloudFeatures::ticketStatusRequests() const {
    std::lock_guard lock(mutex_);
    return ticketStatusRequests_;
}

std::size_t SimCloudFeatures::ticketRequests() const {
    std::lock_guard lock(mutex_);
    return ticketRequests_;
}

bool SimCloudFeatures::followUpPending() const {
    std::lock_guard lock(mutex_);
    return followUpPending_;
}

void SimCloudFeatures::setFollowUpPending(bool pending) {
    std::lock_guard lock(mutex_);
    followUpPending_ = pending;
}

std::size_t SimCloudFeatures::followUpClears() const {
    std::lock_guard lock(mutex_);
    return followUpClears_;
}

}  // namespace platform::sim
