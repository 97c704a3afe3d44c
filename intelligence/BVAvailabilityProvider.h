#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/PreferencesViewModel.h"
#include "intelligence/BVAnalyticsProvider.h"
#include "intelligence/BVEligibilityUIState.h"
#include "intelligence/BVOptInStatusUpdates.h"
#include "platform/dispatch/Cancellation.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Observed.h"
#include "platform/services/FeatureTicket.h"
#include "platform/services/ModelAvailability.h"

namespace elvo {

// The single source of truth for the on-device intelligence feature inside the pane. It turns the
// platform's model availability, the user's opt-in, the waitlist sign-up flag and the network
// state into one eligibility state with a few flags, starts the model download and owns the
// analytics sender of the intelligence views.
//
// Observed properties are written on the main thread only; a write of a different value tells
// the observers (objectWillChange), and the reactions of state, bvEnabled and the opt-in toggle
// run after every write. update(_:) may run on any thread: it only reads the platform and the
// store, and hands what it computed to the main thread.
class BVAvailabilityProvider : public platform::observation::ObservableObject,
                               public std::enable_shared_from_this<BVAvailabilityProvider> {
  public:
    using Status = platform::services::ModelAvailabilityStatus;
    using UnavailableReason = platform::services::ModelUnavailableReason;
    using UnavailableInfo = platform::services::ModelUnavailableInfo;
    using RestrictedInfo = platform::services::ModelRestrictedInfo;
    using FeatureTicketStatus = platform::services::FeatureTicketStatus;

    // Markers that statusFooterText returns in place of a text; the intelligence section
    // replaces them with texts of its own.
    static constexpr const char* languageMismatchCase = "languageMismatchCase";
    static constexpr const char* deviceIsInsecureCase = "deviceIsInsecureCase";
    // The feature whose waitlist ticket the pane follows.
    static constexpr const char* waitlistFeature = "cloud.llm";

    // [deviceNotCapable, regionIneligible]
    static const std::vector<UnavailableReason>& ineligibleDeviceReasons();
    // [unknown, unableToFetchAvailability, noCacheForBaseUnavailableReasons]
    static const std::vector<UnavailableReason>& unknownAvailabilityReasons();
    // The ineligible-device reasons, the unknown-availability reasons, then accessNotGranted.
    static std::vector<UnavailableReason> accessBlockingReasons();

    // Keeps the view model weakly, observes the network and runs a first update.
    static std::shared_ptr<BVAvailabilityProvider> create(
        const std::shared_ptr<PreferencesViewModel>& with);
    virtual ~BVAvailabilityProvider() = default;
    BVAvailabilityProvider(const BVAvailabilityProvider&) = delete;
    BVAvailabilityProvider& operator=(const BVAvailabilityProvider&) = delete;

    // Observed properties.
    const BVEligibilityUIState& state() const { return state_.get(); }
    void setState(BVEligibilityUIState state);
    bool bvSignedUp() const { return bvSignedUp_.get(); }
    void setBvSignedUp(bool signedUp) { bvSignedUp_.set(signedUp); }
    bool accessGranted() const { return accessGranted_.get(); }
    void setAccessGranted(bool granted) { accessGranted_.set(granted); }
    bool bvEnabled() const { return bvEnabled_.get(); }
    void setBvEnabled(bool enabled);
    bool showOptOutAlert() const { return showOptOutAlert_.get(); }
    void setShowOptOutAlert(bool show) { showOptOutAlert_.set(show); }
    bool joinWaitlistFailedAlert() const { return joinWaitlistFailedAlert_.get(); }
    void setJoinWaitlistFailedAlert(bool show) { joinWaitlistFailedAlert_.set(show); }
    bool networkAvailable() const { return networkAvailable_.get(); }
    void setNetworkAvailable(bool available) { networkAvailable_.set(available); }
    const std::optional<double>& bvAssetDownloadingProgress() const {
        return bvAssetDownloadingProgress_.get();
    }
    void setBvAssetDownloadingProgress(std::optional<double> progress) {
        bvAssetDownloadingProgress_.set(progress);
    }
    // The intelligence on/off toggle; absent until the first evaluation is applied.
    const std::optional<bool>& bvOptedInToggleValue() const { return bvOptedInToggleValue_.get(); }
    void setBvOptedInToggleValue(std::optional<bool> value);

    // Plain fields.
    // The view model while it exists.
    std::shared_ptr<PreferencesViewModel> preferenceViewModel() const;
    void setPreferenceViewModel(const std::shared_ptr<PreferencesViewModel>& viewModel);
    const std::shared_ptr<BVAnalyticsProvider>& analyticsProvider() const {
        return analyticsProvider_;
    }
    // A model download started by this provider is running (main thread only).
    bool bvAssetDownloading() const { return bvAssetDownloading_; }
    void setBvAssetDownloading(bool downloading) { bvAssetDownloading_ = downloading; }

    // Queries, each asking the platform afresh.
    virtual bool qzeEnabled() const;
    virtual bool isLumoraRestricted() const;
    virtual bool shouldShowEnrollmentFlow() const;
    static bool deviceEligibleForBV();
    static bool isAccessGranted(const Status& availability);
    static bool needsEnrollment(const UnavailableInfo& info);

    // The answers to the opt-out confirmation.
    virtual void didConfirmOutout();
    virtual void cancelOptout();

    // Follows the platform's availability changes until they end or `cancellation` is cancelled,
    // then calls `completion`. The changes are read, and update(_:) runs, off the main thread.
    virtual void monitorBVSAvailabilityChanges(
        std::function<void()> completion = nullptr,
        std::shared_ptr<platform::dispatch::Cancellation> cancellation = nullptr);
    // Recomputes everything from `availability`, or from the current availability without one.
    virtual void update(std::optional<Status> availability = std::nullopt);

    // Eligibility evaluation.
    virtual BVEligibilityUIState checkBVS(const Status& availability, bool signedUp);
    std::optional<BVEligibilityUIState> handleInvalidState(const UnavailableInfo& with);
    virtual BVEligibilityUIState checkUnavailableInfo(const UnavailableInfo& with, bool signedUp);
    virtual BVEligibilityUIState handleAccessNotGranted(bool signedUp);
    virtual BVEligibilityUIState handleShortOfStorageWhileBVIsUnavailable();
    virtual BVEligibilityUIState handleAssetNotReady();
    virtual BVEligibilityUIState handleNotOptedIn();
    virtual BVEligibilityUIState handleRestricted(const RestrictedInfo& with);

    // Status texts.
    virtual bool shouldShowDownloadProgress() const;
    virtual std::string assetDownloadStatusText() const;
    // Nothing, a final text, or one of the two markers.
    virtual std::optional<std::string> statusFooterText() const;
    // The display name of the device's language; nothing when the device has none set.
    static std::optional<std::string> deviceLanguageName();
    // The display name of the assistant's language; the empty text when there is none.
    static std::string elvoLanguageName();

    // Waitlist ticket.
    virtual void didJoinWaitlist();
    void refreshTicketStatus();
    // The ticket's status, or nothing when the service fails; needs no provider.
    static void fetchTicketStatus(
        std::function<void(std::optional<FeatureTicketStatus>)> completion);
    virtual void didFetchTicketStatus(FeatureTicketStatus status);

    // Model download: runs off the main thread and calls `completion` there when it is over.
    virtual void downloadAssetIfNeeded(const Status& availability,
                                       std::function<void()> completion);

  protected:
    BVAvailabilityProvider();

  private:
    // What one evaluation computed, handed to the main thread.
    struct Evaluation {
        bool optedIn;
        BVEligibilityUIState state;
        bool bvEnabled;
        bool signedUp;
        bool accessGranted;
        bool network;
        Status availability;
    };
    void apply(const Evaluation& evaluation);
    void startDownloadIfIdle(const Status& availability);
    void observeNetwork();
    void toggleDidSet();
    void updateOptInStatus(bool optedIn, std::string function, std::string errorMessage);
    static platform::services::ModelAvailabilityParameters settingsParameters();
    static Status currentAvailability();

    platform::observation::Observed<BVEligibilityUIState> state_{*this,
                                                                 BVEligibilityUIState::hidden()};
    platform::observation::Observed<bool> bvSignedUp_{*this, false};
    platform::observation::Observed<bool> accessGranted_{*this, false};
    platform::observation::Observed<bool> bvEnabled_{*this, false};
    platform::observation::Observed<bool> showOptOutAlert_{*this, false};
    platform::observation::Observed<bool> joinWaitlistFailedAlert_{*this, false};
    platform::observation::Observed<bool> networkAvailable_{*this, false};
    // update(_:) reads the view model off the main thread.
    mutable std::mutex viewModelMutex_;
    std::weak_ptr<PreferencesViewModel> preferenceViewModel_;
    const std::shared_ptr<BVAnalyticsProvider> analyticsProvider_;
    bool bvAssetDownloading_ = false;
    platform::observation::Observed<std::optional<double>> bvAssetDownloadingProgress_{
        *this, std::nullopt};
    platform::observation::Observed<std::optional<bool>> bvOptedInToggleValue_{*this, std::nullopt};
    const std::shared_ptr<BVOptInStatusUpdates> optInStatusUpdates_;
};

}  // namespace elvo
