// The provider's side of the intelligence on/off toggle and of the opt-out confirmation.
#include "core/Describe.h"
#include "core/Log.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/services/CloudFollowUp.h"
#include "platform/services/IntelligenceOptIn.h"

namespace elvo {

namespace services = platform::services;

// toggleDidSet() runs on every call, even when the value is unchanged, so the steps there must
// tolerate repetition.
void BVAvailabilityProvider::setBvOptedInToggleValue(std::optional<bool> value) {
    bvOptedInToggleValue_.set(value);
    toggleDidSet();
}

// Compares the toggle with the platform's opt-in flag and acts on a difference. An empty toggle
// asks for nothing.
void BVAvailabilityProvider::toggleDidSet() {
    auto toggle = bvOptedInToggleValue();
    if (!toggle) {
        return;
    }
    auto optIn = services::IntelligenceOptIn::shared();
    bool platformOptedIn = optIn->isOptedIn();
    if (!*toggle) {
        // Turning off waits for the user's confirmation.
        if (platformOptedIn) {
            // The platform stays opted in while the alert is up; only didConfirmOutout() changes
            // it.
            setShowOptOutAlert(true);
        }
        return;
    }
    if (!platformOptedIn) {
        optIn->setOptedIn(true);
        analyticsProvider_->sendAction(BVAnalyticsAction::optedIn);
        updateOptInStatus(true, "_bvOptedInToggleValue", "Error setting BVS opt-in status: ");
    }
    // Reached for a toggle that is on, even if the platform was already opted in. The engaged mark
    // is what moves the settings row from the turn-on button to the toggle.
    auto followUp = services::CloudFollowUp::shared();
    if (!followUp->hasEngaged()) {
        followUp->setHasEngaged(true);
    }
}

void BVAvailabilityProvider::updateOptInStatus(bool optedIn, std::string function,
                                               std::string errorMessage) {
    optInStatusUpdates_->enqueue(optedIn, [optedIn, function = std::move(function),
                                           errorMessage = std::move(errorMessage)](auto error) {
        if (error) {
            Log::info({}, function, errorMessage + error->description);
        } else {
            Log::info({}, function, "Set BVS opt-in status: " + describe(optedIn));
        }
    });
}

// The toggle is not written here, since switching it off is what raised the alert.
void BVAvailabilityProvider::didConfirmOutout() {
    Log::info({}, "didConfirmOutout()", "#BVS Availability: opted out");
    services::IntelligenceOptIn::shared()->setOptedIn(false);
    analyticsProvider_->sendAction(BVAnalyticsAction::optedOut);
    updateOptInStatus(false, "didConfirmOutout()", "Error setting BVS opt-out status: ");
}

// The platform is still opted in at this point, so setting the toggle back on sends no second
// opt-in and no analytics action.
void BVAvailabilityProvider::cancelOptout() {
    Log::info({}, "cancelOptout()", "#BVS Availability: opt out cancelled");
    setBvOptedInToggleValue(true);
}

}  // namespace elvo
