/*
 * Computes the eligibility state of the intelligence feature and publishes it in two stages. An
 * update gathers availability, sign-up, opt-in and network on the calling thread, packs them into
 * one Evaluation and queues it for the main queue, where the observed properties are written and a
 * model download may start. Creation, network notifications and the stream of availability changes
 * all feed that same update. The reason lists decide access, enrollment and device eligibility,
 * and the eligibility and enrollment queries fetch the availability afresh instead of reusing the
 * last evaluation.
 */
#include "intelligence/BVAvailabilityProvider.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PreferenceDomains.h"
#include "platform/services/AssistantConnection.h"
#include "platform/services/CloudFollowUp.h"
#include "platform/services/DeviceCapabilities.h"
#include "platform/services/IntelligenceOptIn.h"
#include "platform/services/ModelUseCase.h"

namespace elvo {

namespace services = platform::services;
using Reason = services::ModelUnavailableReason;

namespace {

// True when info holds at least one of the listed reasons; an empty list gives false.
bool containsAny(const services::ModelUnavailableInfo& info, const std::vector<Reason>& reasons) {
    return std::any_of(reasons.begin(), reasons.end(),
                       [&](Reason reason) { return info.contains(reason); });
}

}  // namespace

const std::vector<Reason>& BVAvailabilityProvider::ineligibleDeviceReasons() {
    static const std::vector<Reason> reasons{Reason::deviceNotCapable, Reason::regionIneligible};
    return reasons;
}

const std::vector<Reason>& BVAvailabilityProvider::unknownAvailabilityReasons() {
    static const std::vector<Reason> reasons{Reason::unknown, Reason::unableToFetchAvailability,
                                             Reason::noCacheForBaseUnavailableReasons};
    return reasons;
}

std::vector<Reason> BVAvailabilityProvider::accessBlockingReasons() {
    // This must be a copy: the reasons appended below would otherwise end up in the shared
    // ineligible-device list, which deviceEligibleForBV tests on its own.
    std::vector<Reason> reasons = ineligibleDeviceReasons();
    const auto& unknown = unknownAvailabilityReasons();
    reasons.insert(reasons.end(), unknown.begin(), unknown.end());
    reasons.push_back(Reason::accessNotGranted);
    return reasons;
}

BVAvailabilityProvider::BVAvailabilityProvider()
    : analyticsProvider_(BVAnalyticsProvider::create()),
      optInStatusUpdates_(std::make_shared<BVOptInStatusUpdates>()) {}

std::shared_ptr<BVAvailabilityProvider> BVAvailabilityProvider::create(
    const std::shared_ptr<PreferencesViewModel>& with) {
    // observeNetwork and update take weak and shared references to the provider, which work only
    // once a shared_ptr owns it, so these steps cannot move into the constructor. The view model
    // is set before update, which gives up without one.
    std::shared_ptr<BVAvailabilityProvider> provider(new BVAvailabilityProvider());
    provider->setPreferenceViewModel(with);
    provider->observeNetwork();
    provider->update();
    return provider;
}

void BVAvailabilityProvider::observeNetwork() {
    // The observer holds the provider weakly, since a strong reference in a registration that is
    // never removed would keep it alive until the process ends.
    std::weak_ptr<BVAvailabilityProvider> weak = weak_from_this();
    // The registration lives as long as the process: the token is not kept.
    platform::service<platform::foundation::LocalNotificationCenter>()->addObserver(
        std::string(services::AssistantConnection::assistantNetworkAvailabilityDidChange), {},
        [weak](const platform::foundation::Notification&) {
            Log::info({}, "init(with:)", "#BVS Availability: network availability updated");
            // Takes the update off the thread that delivers the notification. The weak reference
            // is locked only when the task runs, so a provider destroyed in the meantime is
            // skipped.
            platform::background().post([weak] {
                if (auto provider = weak.lock()) {
                    provider->update();
                }
            });
        });
}

std::shared_ptr<PreferencesViewModel> BVAvailabilityProvider::preferenceViewModel() const {
    // The mutex guards just the pointer; the returned shared_ptr keeps the view model alive for
    // the caller after the lock is released. The result is null once the view model is gone.
    std::lock_guard lock(viewModelMutex_);
    return preferenceViewModel_.lock();
}

void BVAvailabilityProvider::setPreferenceViewModel(
    const std::shared_ptr<PreferencesViewModel>& viewModel) {
    std::lock_guard lock(viewModelMutex_);
    preferenceViewModel_ = viewModel;
}

void BVAvailabilityProvider::setState(BVEligibilityUIState state) {
    // The old state is copied before the write, for the log and the comparison. The shortcuts are
    // refreshed only on a real change, and after the new state is stored.
    BVEligibilityUIState previous = state_.get();
    state_.set(state);
    Log::info({}, "_state",
              "did set state: " + previous.description() + " -> " + state.description());
    if (previous != state) {
        if (auto viewModel = preferenceViewModel()) {
            viewModel->updateKeyboardShortcuts();
        }
    }
}

void BVAvailabilityProvider::setBvEnabled(bool enabled) {
    bool previous = bvEnabled_.get();
    bvEnabled_.set(enabled);
    if (previous != enabled) {
        if (auto viewModel = preferenceViewModel()) {
            viewModel->updateKeyboardShortcuts();
        }
    }
}

services::ModelAvailabilityParameters BVAvailabilityProvider::settingsParameters() {
    return {services::ModelUseCase::settingsLumora.id,
            services::ModelLanguageOption::systemLanguage};
}

BVAvailabilityProvider::Status BVAvailabilityProvider::currentAvailability() {
    return services::ModelAvailability::current(settingsParameters()).availability;
}

bool BVAvailabilityProvider::isAccessGranted(const Status& availability) {
    // An unavailable status does not by itself deny access: with notOptedIn as its only reason it
    // is granted, while adding regionIneligible or unknown denies it. The dereference relies on
    // the unavailable kind carrying its info.
    switch (availability.kind()) {
        case Status::Kind::available:
        case Status::Kind::restricted:
            return true;
        case Status::Kind::unavailable:
            return !containsAny(*availability.unavailableInfo(), accessBlockingReasons());
        case Status::Kind::other:
            return false;
    }
    return false;
}

bool BVAvailabilityProvider::needsEnrollment(const UnavailableInfo& info) {
    // Enrollment is offered only when opting in is missing and nothing blocks access: {notOptedIn}
    // gives true, {notOptedIn, accessNotGranted} gives false, and so does a set without
    // notOptedIn.
    return !containsAny(info, accessBlockingReasons()) && info.contains(Reason::notOptedIn);
}

void BVAvailabilityProvider::update(std::optional<Status> availability) {
    Log::info(Log::LogType::settings, "update(_:)", "#BVS Availability: updating availability...");
    Status status = availability ? std::move(*availability) : currentAvailability();
    auto viewModel = preferenceViewModel();
    // Nothing is queued in this case, so the observed properties keep their previous values.
    if (!viewModel) {
        Log::fault({}, "update(_:)", "#BVS Availability: preference view model should not be nil");
        return;
    }
    bool accessGranted = isAccessGranted(status);
    // Granted access counts as signed up even if the store's flag is not set, and checkBVS
    // receives this combined value.
    bool signedUp = viewModel->preferencesStore->userSignedUpForBV() || accessGranted;
    BVEligibilityUIState state = checkBVS(status, signedUp);
    bool optedIn = services::IntelligenceOptIn::shared()->isOptedIn();
    // A usable state is not enough: available without the opt-in still leaves the feature
    // disabled.
    bool enabled = (state.kind() == BVEligibilityUIState::Case::restricted ||
                    state.kind() == BVEligibilityUIState::Case::available) &&
                   optedIn;
    bool network = services::AssistantConnection::shared()->isNetworkAvailable();
    Evaluation evaluation{.optedIn = optedIn,
                          .state = state,
                          .bvEnabled = enabled,
                          .signedUp = signedUp,
                          .accessGranted = accessGranted,
                          .network = network,
                          .availability = std::move(status)};
    // The task owns the evaluation and a strong reference to the provider, so both outlive this
    // call. The properties are not yet changed when update returns, even when it was called on the
    // main thread.
    platform::mainQueue().async([self = shared_from_this(), evaluation = std::move(evaluation)] {
        self->apply(evaluation);
    });
}

void BVAvailabilityProvider::apply(const Evaluation& evaluation) {
    // The toggle follows the platform's opt-in as it is now, not as the evaluation read it off the
    // main thread: replaying a stale value would undo an opt-out the user has just confirmed, or
    // ask to confirm one the user never made.
    setBvOptedInToggleValue(services::IntelligenceOptIn::shared()->isOptedIn());
    // A shortcut refresh triggered by this write still sees the previous bvEnabled; if that flag
    // changes too, setBvEnabled on the next line triggers another refresh.
    setState(evaluation.state);
    setBvEnabled(evaluation.bvEnabled);
    setBvSignedUp(evaluation.signedUp);
    setAccessGranted(evaluation.accessGranted);
    setNetworkAvailable(evaluation.network);
    Log::notice({}, "update(_:)",
                "#BVS Availability: updating state to: " + evaluation.state.description() +
                    ", opted in: " + describe(evaluation.optedIn) +
                    ", bvEnabled: " + describe(evaluation.bvEnabled) +
                    ", cfu: " + describe(services::CloudFollowUp::shared()->hasEngaged()) +
                    ", signedUp: " + describe(evaluation.signedUp) +
                    " accessGranted: " + describe(evaluation.accessGranted) +
                    " network: " + describe(evaluation.network));
    startDownloadIfIdle(evaluation.availability);
    // Drops progress left over from a download once the state no longer waits for the asset.
    // Testing for a value first avoids a needless write.
    if (!state().isAssetNotReady() && bvAssetDownloadingProgress()) {
        setBvAssetDownloadingProgress(std::nullopt);
    }
}

void BVAvailabilityProvider::startDownloadIfIdle(const Status& availability) {
    // The flag is raised before the work is queued, so another evaluation applied before that work
    // starts returns here instead of queueing a second download.
    if (bvAssetDownloading_) {
        return;
    }
    bvAssetDownloading_ = true;
    platform::mainQueue().async([self = shared_from_this(), availability] {
        self->downloadAssetIfNeeded(availability, [self] { self->bvAssetDownloading_ = false; });
    });
}

void BVAvailabilityProvider::monitorBVSAvailabilityChanges(
    std::function<void()> completion,
    std::shared_ptr<platform::dispatch::Cancellation> cancellation) {
    Log::info({}, "monitorBVSAvailabilityChanges()",
              "#BVS Availability: monitoring BVS availability changes");
    // Only the change stream of this result is used; its availability is not passed on, so update
    // runs when the stream delivers a status.
    auto current = services::ModelAvailability::current(settingsParameters());
    current.changes.forEach(
        platform::background(),
        [self = shared_from_this()](const Status& availability) {
            Log::notice({}, "monitorBVSAvailabilityChanges()",
                        "#BVS Availability: received updated bvs availability: " +
                            availability.description());
            self->update(availability);
        },
        [completion = std::move(completion)] {
            // The completion defaults to empty, and calling an empty std::function throws.
            if (completion) {
                completion();
            }
        },
        cancellation);
}

bool BVAvailabilityProvider::qzeEnabled() const {
    return services::DeviceCapabilities::shared()->deviceSupportsQZELegacy();
}

bool BVAvailabilityProvider::isLumoraRestricted() const {
    static const std::string domain = "com.ostrel.applicationaccess";
    static const std::string key = "_isLumoraRestricted";
    auto preferences = platform::service<platform::foundation::PreferenceDomains>();
    // A failure here is logged but does not end the query; the lookups below still run.
    if (!preferences->synchronize(domain)) {
        Log::error({}, "isLumoraRestricted()",
                   "#BVS Availability: cannot synchronize " + domain + ": " +
                       preferences->synchronizeError().value_or("no reason given"));
    }
    // A value that exists but is not forced is ignored and counts as unrestricted.
    if (!preferences->isForced(key, domain)) {
        return false;
    }
    auto value = preferences->copyValue(key, domain);
    // A missing value, or one that is not a boolean, also means unrestricted.
    return value && value->boolean().value_or(false);
}

bool BVAvailabilityProvider::deviceEligibleForBV() {
    Status availability = currentAvailability();
    if (const auto* info = availability.unavailableInfo()) {
        Log::notice(
            {}, "deviceEligibleForBV",
            "#BVS Availability: deviceEligibleForBV unavailable reasons: " + info->description());
        // Looks only at the two device reasons, so it is looser than isAccessGranted: a status
        // unavailable for accessNotGranted or unknown still gives true here.
        return !containsAny(*info, ineligibleDeviceReasons());
    }
    Log::notice({}, "deviceEligibleForBV",
                "#BVS Availability: deviceEligibleForBV true: " + availability.description());
    return true;
}

bool BVAvailabilityProvider::shouldShowEnrollmentFlow() const {
    // These tests come before the availability query and spare it when the answer is already no.
    // The sign-up flag is the last applied one, so the result is false until an evaluation or a
    // setter has raised it.
    if (!bvSignedUp() || services::CloudFollowUp::shared()->hasEngaged()) {
        return false;
    }
    Status availability = currentAvailability();
    const auto* info = availability.unavailableInfo();
    // Without unavailable info there is no notOptedIn reason to act on, so no flow is shown.
    if (!info) {
        return false;
    }
    Log::info({}, "shouldShowEnrollmentFlow",
              "#BVS Availability: unavailable reasons: " + info->description());
    return needsEnrollment(*info);
}

}  // namespace elvo
