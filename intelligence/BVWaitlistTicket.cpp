// Keeps the store's sign-up flag in step with the waitlist ticket of "cloud.llm".
#include "core/Describe.h"
#include "core/Log.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/Platform.h"
#include "platform/services/CloudFeatureManager.h"

namespace elvo {

namespace services = platform::services;

// The flag is stored before update() runs, so an update that reads the store finds the new value.
// Without a view model nothing is stored, but the update still takes place.
void BVAvailabilityProvider::didJoinWaitlist() {
    if (auto viewModel = preferenceViewModel()) {
        viewModel->preferencesStore->setUserSignedUpForBV(true);
    }
    update();
}

void BVAvailabilityProvider::refreshTicketStatus() {
    // A weak reference keeps a slow request from prolonging the provider's life.
    std::weak_ptr<BVAvailabilityProvider> weak = weak_from_this();
    platform::background().post([weak] {
        // The ticket is asked for even when the provider is gone; it is looked up on the answer.
        fetchTicketStatus([weak](std::optional<FeatureTicketStatus> status) {
            if (!status) {
                return;
            }
            Log::info({}, "refreshTicketStatus()",
                      "#BVS Availability: fetched ticket status " + status->description());
            // These two statuses are the ones that may change the sign-up flag; the lock holds the
            // provider alive for the length of the call.
            if (*status == FeatureTicketStatus::enqueued ||
                *status == FeatureTicketStatus::notYetQueued) {
                if (auto provider = weak.lock()) {
                    provider->didFetchTicketStatus(*status);
                }
            } else if (*status == FeatureTicketStatus::active) {
                Log::info({}, "refreshTicketStatus()",
                          "#BVS Availability: ticket is active, let BVS handle");
            } else {
                Log::fault({}, "refreshTicketStatus()", "#BVS Availability: unknown ticket status");
            }
        });
    });
}

// Turns the service's result into an optional: a status on success, an empty value after logging
// on failure. Each branch calls the completion once, and without testing it, so it must be
// callable.
void BVAvailabilityProvider::fetchTicketStatus(
    std::function<void(std::optional<FeatureTicketStatus>)> completion) {
    services::CloudFeatureManager::shared()->ticketStatus(
        waitlistFeature, [completion = std::move(completion)](auto result) {
            if (const auto* status = result.value()) {
                completion(*status);
                return;
            }
            Log::info(
                {}, "fetchTicketStatus()",
                "#BVS Availability: error fetching ticket status " + result.error()->description);
            completion(std::nullopt);
        });
}

void BVAvailabilityProvider::didFetchTicketStatus(FeatureTicketStatus status) {
    // An active ticket has to leave here: the comparison below would see it as not enqueued and
    // clear the flag of a user who had signed up.
    if (status == FeatureTicketStatus::active) {
        return;
    }
    auto viewModel = preferenceViewModel();
    if (!viewModel) {
        Log::fault({}, "didFetchTicketStatus(_:)",
                   "#BVS Availability: invalid preference view model");
        return;
    }
    bool signedUp = viewModel->preferencesStore->userSignedUpForBV();
    bool enqueued = status == FeatureTicketStatus::enqueued;
    // Only a difference is written. Signed up with a notYetQueued ticket gives true against false,
    // so the flag is cleared; not signed up with an enqueued ticket sets it; equal values cause
    // neither a write nor an update.
    if (signedUp == enqueued) {
        return;
    }
    Log::info({}, "didFetchTicketStatus(_:)",
              "#BVS Availability: updating signup with ticket status: " + describe(signedUp) +
                  " -> " + describe(enqueued));
    viewModel->preferencesStore->setUserSignedUpForBV(enqueued);
    std::weak_ptr<BVAvailabilityProvider> weak = weak_from_this();
    // The store is already written when this is queued, so the update on the main queue comes
    // after the change. The weak reference lets the provider go away in between.
    platform::mainQueue().async([weak] {
        if (auto provider = weak.lock()) {
            provider->update();
        }
    });
}

}  // namespace elvo
