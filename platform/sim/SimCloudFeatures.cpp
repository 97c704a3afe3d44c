/*
 * Simulates a waitlist service, an opt-in flag and a follow-up flag over shared values that start
 * from the profile. Service calls are journaled, and the ones that take a completion work out
 * their result at once on the calling thread, then hand it to the background executor. The plain
 * setters and getters at the end change or read the same values without journaling, so a test can
 * steer the outcome of the next service call. Requests are counted before their outcome is known,
 * so failures count too.
 */
#include "platform/sim/SimCloudFeatures.h"

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

namespace {

using services::FeatureTicketStatus;

// Gives nothing both for an absent feature and for an unusable value; only the second is reported
// to the profile's errors.
std::optional<FeatureTicketStatus> ticketStatusFromProfile(const ProfileSection& tickets,
                                                           const std::string& feature) {
    auto value = tickets.propertyList(feature);
    if (!value) {
        return std::nullopt;
    }
    // An integer is taken as the raw status without a range check, so a profile can supply a
    // status that has no name here.
    if (auto raw = value->int64()) {
        return FeatureTicketStatus{*raw};
    }
    if (const auto* name = value->string()) {
        for (const auto& status : {FeatureTicketStatus::notYetQueued, FeatureTicketStatus::enqueued,
                                   FeatureTicketStatus::active}) {
            // The match is exact: "active" passes over the first two candidates and returns the
            // third, while "Active" matches none and is rejected below.
            if (status.description() == *name) {
                return status;
            }
        }
    }
    tickets.reject(feature, "\"notYetQueued\", \"enqueued\", \"active\" or an integer");
    return std::nullopt;
}

// Looks up with find rather than the index operator, so asking about an unlisted feature does not
// add it to the map.
FeatureTicketStatus statusIn(const std::map<std::string, FeatureTicketStatus>& tickets,
                             const std::string& feature) {
    auto found = tickets.find(feature);
    return found == tickets.end() ? FeatureTicketStatus::notYetQueued : found->second;
}

std::map<std::string, FeatureTicketStatus> ticketsFromProfile(const ProfileSection& profile) {
    std::map<std::string, FeatureTicketStatus> result;
    auto tickets = profile.section("tickets");
    for (const auto& feature : tickets.keys()) {
        if (auto status = ticketStatusFromProfile(tickets, feature)) {
            result.emplace(feature, *status);
        }
    }
    return result;
}

}  // namespace

SimCloudFeatures::SimCloudFeatures(const ProfileSection& profile)
    : tickets_(ticketsFromProfile(profile)),
      ticketError_(profileError(profile, "ticketError")),
      clearFollowUpError_(profileError(profile, "clearFollowUpError")),
      optedIn_(profile.boolean("optedIn", false)),
      followUpEngaged_(profile.boolean("followUpEngaged", false)),
      followUpPending_(profile.boolean("followUpPending", false)) {
    // Only these values go to the state file. The simulated errors and the request counters are
    // left out, so they are not carried over to the next run.
    lasting_.add("tickets", tickets_)
        .add("optedIn", optedIn_)
        .add("followUpEngaged", followUpEngaged_)
        .add("followUpPending", followUpPending_);
}

// Reports the status without joining the waitlist, so an unlisted feature is still notYetQueued
// afterwards.
void SimCloudFeatures::ticketStatus(
    const std::string& feature,
    std::function<void(services::ServiceResult<FeatureTicketStatus>)> completion) {
    recordServiceCall("CloudFeatureManager", "ticketStatus", feature);
    ticketStatusRequests_.increment();
    auto error = ticketError_.get();
    // The result is fixed here, before the post, so a status or error set later does not alter a
    // completion that is still waiting.
    services::ServiceResult<FeatureTicketStatus> result =
        error ? services::ServiceResult<FeatureTicketStatus>(*error)
              : services::ServiceResult<FeatureTicketStatus>(statusIn(tickets_.get(), feature));
    platform::background().post(
        [completion = std::move(completion), result] { completion(result); });
}

void SimCloudFeatures::ticket(
    const std::string& feature,
    std::function<void(services::ServiceResult<services::FeatureTicket>)> completion) {
    recordServiceCall("CloudFeatureManager", "ticket", feature);
    ticketRequests_.increment();
    // Optional because the result is built in one of two branches, either from the error or from a
    // ticket.
    std::optional<services::ServiceResult<services::FeatureTicket>> result;
    if (auto error = ticketError_.get()) {
        result.emplace(*error);
    } else {
        // Asking for a ticket joins the waitlist.
        auto status = tickets_.modify([&](auto& tickets) {
            // Check, change and reading back share one modify call. An unlisted feature becomes
            // enqueued and a second request finds it enqueued; an active one stays active.
            if (statusIn(tickets, feature) == FeatureTicketStatus::notYetQueued) {
                tickets.insert_or_assign(feature, FeatureTicketStatus::enqueued);
            }
            return statusIn(tickets, feature);
        });
        // The ticket carries the status after joining, so the first request already reports
        // enqueued.
        result.emplace(services::FeatureTicket{feature, status});
    }
    platform::background().post(
        [completion = std::move(completion), result = std::move(*result)] { completion(result); });
}

void SimCloudFeatures::clearFollowUp(
    std::function<void(std::optional<services::ServiceError>)> completion) {
    recordServiceCall("CloudFeatureManager", "clearFollowUp");
    followUpClears_.increment();
    auto error = clearFollowUpError_.get();
    // A simulated failure leaves the follow-up pending. On success the flag is already false when
    // the completion runs.
    if (!error) {
        followUpPending_.set(false);
    }
    platform::background().post([completion = std::move(completion), error] { completion(error); });
}

bool SimCloudFeatures::isOptedIn() const {
    recordServiceCall("IntelligenceOptIn", "isOptedIn");
    return optedIn_.get();
}

void SimCloudFeatures::setOptedIn(bool optedIn) {
    recordServiceCall("IntelligenceOptIn", "setOptedIn", optedIn);
    optedIn_.set(optedIn);
}

bool SimCloudFeatures::hasEngaged() const {
    recordServiceCall("CloudFollowUp", "hasEngaged");
    return followUpEngaged_.get();
}

void SimCloudFeatures::setHasEngaged(bool engaged) {
    recordServiceCall("CloudFollowUp", "setHasEngaged", engaged);
    followUpEngaged_.set(engaged);
}

// Can move a feature to any status, also back to notYetQueued, after which the next ticket request
// enqueues it again.
void SimCloudFeatures::setTicketStatus(const std::string& feature, FeatureTicketStatus status) {
    tickets_.modify([&](auto& tickets) { tickets.insert_or_assign(feature, status); });
}

// Ignores the simulated ticket error, unlike the service call.
FeatureTicketStatus SimCloudFeatures::ticketStatusOf(const std::string& feature) const {
    return statusIn(tickets_.get(), feature);
}

// Affects both ticket calls from the next request on; an absent error makes them succeed again.
void SimCloudFeatures::setTicketError(std::optional<services::ServiceError> error) {
    ticketError_.set(std::move(error));
}

std::size_t SimCloudFeatures::ticketStatusRequests() const {
    return ticketStatusRequests_.get();
}

std::size_t SimCloudFeatures::ticketRequests() const {
    return ticketRequests_.get();
}

bool SimCloudFeatures::followUpPending() const {
    return followUpPending_.get();
}

void SimCloudFeatures::setFollowUpPending(bool pending) {
    followUpPending_.set(pending);
}

// Counts attempts, so it can exceed the number of times the flag was really cleared.
std::size_t SimCloudFeatures::followUpClears() const {
    return followUpClears_.get();
}

}  // namespace platform::sim
