// The eligibility evaluation: one availability and the sign-up flag to the state the
// intelligence section shows. It keeps no state and writes none of the provider's fields.
#include <array>

#include "core/Log.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/services/CloudFollowUp.h"

namespace elvo {

using Reason = platform::services::ModelUnavailableReason;
using RestrictedReason = platform::services::ModelRestrictedReason;
using State = BVEligibilityUIState;

namespace {

// In priority order: the first one present decides.
constexpr std::array<Reason, 7> kBlockingReasons = {
    Reason::externalBootDrive,
    Reason::deviceIsInsecure,
    Reason::countryLocationIneligible,
    Reason::localeIneligible,
    Reason::selectedLanguageIneligible,
    Reason::selectedLanguageDoesNotMatchSelectedElvoLanguage,
    Reason::selectedElvoLanguageIneligible,
};

// The order of these three does not matter, unlike the list above: whichever is present leads to
// the same handleAssetNotReady() answer.
constexpr std::array<Reason, 3> kUnavailableAssetReasons = {
    Reason::assetIsNotReady,
    Reason::elvoAssetIsNotReady,
    Reason::elvoAssetStatusUnknown,
};

}  // namespace

// Blocking reasons are tested before the kind is looked at, so they win over everything the later
// handlers would say. An availability that carries both localeIneligible and accessNotGranted
// comes out as unavailable(localeIneligible) and never reaches the waitlist handling or its ticket
// refresh.
State BVAvailabilityProvider::checkBVS(const Status& availability, bool signedUp) {
    std::optional<State> early;
    if (const auto* info = availability.unavailableInfo()) {
        early = handleInvalidState(*info);
    }
    if (early) {
        Log::info({}, "checkBVS(availability:signedUp:)",
                  "#BVS availability check failed: " + early->description());
        return *early;
    }
    // The dereferences below rely on the kind and the info accessors agreeing: a restricted status
    // must carry restricted info, an unavailable one unavailable info.
    switch (availability.kind()) {
        case Status::Kind::restricted:
            return handleRestricted(*availability.restrictedInfo());
        case Status::Kind::unavailable:
            return checkUnavailableInfo(*availability.unavailableInfo(), signedUp);
        case Status::Kind::available:
            return State::available();
        case Status::Kind::other:
            break;
    }
    // A kind this code does not know ends here, and the pane then shows no row for the feature.
    Log::fault({}, "checkBVS(availability:signedUp:)",
               "BVS Availability: unknown default for " + availability.description());
    return State::hidden();
}

// An empty result means no verdict, and checkBVS() goes on to the kind. Device reasons are tested
// first, so an ineligible device is hidden even when a blocking reason is present too.
std::optional<State> BVAvailabilityProvider::handleInvalidState(const UnavailableInfo& with) {
    for (auto reason : ineligibleDeviceReasons()) {
        if (with.contains(reason)) {
            Log::info(
                Log::LogType::settings, "handleInvalidState(with:)",
                "#BVS Availability: invalid reason, set state to hidden: " + with.description());
            return State::hidden();
        }
    }
    // The list's order picks the reason, not the order inside the info: with localeIneligible and
    // externalBootDrive both present, the state is unavailable(externalBootDrive).
    for (auto reason : kBlockingReasons) {
        if (with.contains(reason)) {
            return State::unavailable(reason);
        }
    }
    return std::nullopt;
}

// The tests run in priority order and the first match answers. With accessNotGranted and
// shortOfStorage together the user sees the waitlist state; the storage reason surfaces only once
// access is no longer among the reasons.
State BVAvailabilityProvider::checkUnavailableInfo(const UnavailableInfo& with, bool signedUp) {
    Log::info({}, "checkUnavailableInfo(with:signedUp:)",
              "#BVS Availability: handle unavailability with reasons: " + with.description());
    if (with.contains(Reason::accessNotGranted)) {
        return handleAccessNotGranted(signedUp);
    }
    if (with.contains(Reason::shortOfStorage)) {
        return handleShortOfStorageWhileBVIsUnavailable();
    }
    if (with.contains(Reason::notOptedIn)) {
        return handleNotOptedIn();
    }
    for (auto reason : kUnavailableAssetReasons) {
        if (with.contains(reason)) {
            return handleAssetNotReady();
        }
    }
    Log::info({}, "checkUnavailableInfo(with:signedUp:)",
              "#BVS Availability: unhandled unavailability info: " + with.description());
    // The state carries just unknown, so the log line above is where the actual reasons can be
    // found.
    return State::unavailable(Reason::unknown);
}

State BVAvailabilityProvider::handleAccessNotGranted(bool signedUp) {
    Log::info({}, "handleAccessNotGranted(signedUp:)",
              "#BVS Availability: handleAccessNotGranted(signedUp:)");
    // The refresh cannot change this answer: signedUp was passed by value, and the state below
    // depends on nothing else.
    refreshTicketStatus();
    return signedUp ? State::enqueued() : State::notYetQueued();
}

State BVAvailabilityProvider::handleShortOfStorageWhileBVIsUnavailable() {
    Log::info({}, "handleShortOfStorageWhileBVIsUnavailable()",
              "#BVS Availability: handleShortOfStorageWhileBVIsUnavailable()");
    return State::unavailable(Reason::shortOfStorage);
}

State BVAvailabilityProvider::handleAssetNotReady() {
    Log::info({}, "handleAssetNotReady()", "#BVS Availability: handleAssetNotReady()");
    // Assets still missing do not block a user who has already engaged. BVSettingsView::stateRow()
    // treats the two states alike, but other readers of the state can tell them apart.
    return platform::services::CloudFollowUp::shared()->hasEngaged() ? State::available()
                                                                     : State::enqueued();
}

State BVAvailabilityProvider::handleNotOptedIn() {
    Log::info({}, "handleNotOptedIn()", "#BVS Availability: handleNotOptedIn()");
    // Not being opted in counts as available because the user can change it in the pane, where
    // this state leads to the turn-on button or the toggle once access is granted.
    return State::available();
}

// Tested in priority order, like the unavailable reasons, but the fallback is the opposite: a
// restriction with no branch here leaves the feature available.
State BVAvailabilityProvider::handleRestricted(const RestrictedInfo& with) {
    if (with.contains(RestrictedReason::regionalSafetyAssetPendingUpdate)) {
        return State::restricted(RestrictedReason::regionalSafetyAssetPendingUpdate);
    }
    if (with.contains(RestrictedReason::shortOfStorage)) {
        return State::restricted(RestrictedReason::shortOfStorage);
    }
    // Both asset reasons are folded into assetIsNotReady, so a restricted state made here does not
    // tell which asset is missing.
    if (with.contains(RestrictedReason::assetIsNotReady) ||
        with.contains(RestrictedReason::elvoAssetIsNotReady)) {
        return State::restricted(RestrictedReason::assetIsNotReady);
    }
    Log::info({}, "handleRestricted(with:)",
              "#BVS Availability: no treatment for restricted cases " + with.description());
    return State::available();
}

}  // namespace elvo
