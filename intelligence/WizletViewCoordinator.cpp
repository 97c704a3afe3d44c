/*
 * Turns button taps and flow-controller calls into sheet changes, stored preferences and service
 * requests. A tap first branches on the sheet type: the waitlist splash joins or declines
 * directly, while onboarding runs whichever action the flow controller last installed through the
 * host setters. Those setters also push titles and enabled states to the container's buttons, and
 * do nothing once the container is gone. Joining the waitlist leaves the main thread for the
 * ticket request, and its outcome returns through the main queue to the availability provider.
 * Finishing the onboarding flow stores the user's choices first and closes the sheet last.
 */
#include "intelligence/WizletViewCoordinator.h"

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/services/AssistantConnection.h"
#include "platform/services/AssistantPreferences.h"
#include "platform/services/CloudFeatureManager.h"
#include "platform/services/FirstRunPreferences.h"
#include "platform/services/IntelligenceOptIn.h"
#include "platform/services/PrivacyPresenter.h"
#include "platform/services/VoiceProfile.h"
#include "platform/services/VoiceTriggerPreferences.h"

namespace elvo {

namespace services = platform::services;
using Coordinator = WizletView::Coordinator;

namespace {

const Log::LogType settings = Log::LogType::settings;

std::string boolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid for callers that keep it.
const std::vector<std::string>& Coordinator::infoSheetIdentifiers() {
    static const std::vector<std::string> identifiers = {"com.ostrel.onboarding.elvo",
                                                         "com.ostrel.onboarding.elvosuggestions"};
    return identifiers;
}

// The object must be owned by a shared_ptr before its methods run: the join task and
// controllerDidFinish call shared_from_this, which throws std::bad_weak_ptr without such an owner.
Coordinator::Coordinator(platform::ui::Binding<bool> present, WizletView view)
    : present(std::move(present)), view(std::move(view)) {}

// Needs a non-null availability provider, since the pointer is followed without a check. The same
// holds for the join and finish paths.
void Coordinator::sendAction(BVAnalyticsAction action) const {
    view.bvAvailabilityProvider->analyticsProvider()->sendAction(action);
}

// Buttons.

void Coordinator::nextButtonTap(NativeButton& sender) {
    Log::info({}, "nextButtonTap(sender:)", "#BVWizlet: Next button tapped");
    if (view.type == WizletType::joinWaitlist) {
        Log::info({}, "nextButtonTap(sender:)", "#BVWizlet: joining BV waitlist");
        joinWaitlistButtonTapped(sender);
        return;
    }
    Log::info({}, "nextButtonTap(sender:)", "#BVWizlet: bv page next...");
    // The action is copied before the call because running it can make the controller install a
    // new next action. That assignment would otherwise replace the callable while it is still
    // executing. The previous and alternate taps copy for the same reason.
    auto action = wizletNextButtonAction;
    action();
}

// On the splash this button declines the waitlist and needs no flow controller. In onboarding a
// missing controller ends the tap with a log line, and the stored action is not run.
void Coordinator::previousButtonTap(NativeButton& /*sender*/) {
    Log::info({}, "previousButtonTap(sender:)", "#BVWizlet: Previous button tapped");
    if (view.type == WizletType::joinWaitlist) {
        Log::info({}, "previousButtonTap(sender:)", "#BVWizlet: declined BV waitlist");
        declineWaitlist();
        return;
    }
    if (!elvoWizletController) {
        Log::info(settings, "previousButtonTap(sender:)",
                  "#BVWizlet: Unexpected nil for `elvoViewController`.");
        return;
    }
    auto action = wizletPreviousButtonAction;
    action();
}

// The link button has an effect only in onboarding; on the waitlist splash a tap is logged and
// otherwise ignored.
void Coordinator::alternateButtonTap(NativeButton& /*sender*/) {
    Log::info(settings, "alternateButtonTap(sender:)", "#BVWizlet: Alternate button tapped");
    if (view.type == WizletType::bvOnboarding) {
        auto action = wizletAlternateButtonAction;
        action();
    }
}

void Coordinator::joinWaitlistButtonTapped(NativeButton& /*sender*/) {
    Log::info({}, "joinWaitlistButtonTapped(sender:)",
              "#BVWizlet: splash screen continue button tapped");
    // The sheet closes at once; the outcome shows in the intelligence section.
    present.set(false);
    // Offline, no ticket is requested and no analytics event goes out; only the failure alert is
    // raised, after the sheet has already been told to close.
    if (!services::AssistantConnection::shared()->isNetworkAvailable()) {
        view.bvAvailabilityProvider->setJoinWaitlistFailedAlert(true);
        return;
    }
    // The join task holds the coordinator until it ends.
    platform::background().post([self = shared_from_this()] {
        // The callback captures a strong reference of its own, because the posted task may return
        // before the ticket result arrives and closing the sheet may drop the other owners.
        services::CloudFeatureManager::shared()->ticket(
            waitlistFeature, [self](services::ServiceResult<services::FeatureTicket> result) {
                self->didRequestTicket(result);
            });
    });
    // Reports that a request was made, not that it succeeded: it is sent right after the task is
    // posted, without waiting for the ticket.
    sendAction(BVAnalyticsAction::waitlistJoinRequested);
}

// May run off the main thread, so it only reads the result and logs here. Every change to the
// provider is queued on the main queue, with the provider captured by shared_ptr so that it is
// still alive when the block runs.
void Coordinator::didRequestTicket(const services::ServiceResult<services::FeatureTicket>& result) {
    auto provider = view.bvAvailabilityProvider;
    if (const auto* error = result.error()) {
        Log::info(settings, "joinWaitlistButtonTapped(sender:)",
                  "#BVWizlet: exception sigining up for BV: " + error->description);
        platform::mainQueue().async([provider] { provider->setJoinWaitlistFailedAlert(true); });
        return;
    }
    // The value is read only after the error branch has returned, so it is dereferenced only for a
    // result that reports no error.
    const auto ticket = *result.value();
    Log::info(settings, "joinWaitlistButtonTapped(sender:)",
              "Result ticket " + ticket.description());
    platform::mainQueue().async([self = shared_from_this(), provider, status = ticket.status] {
        // Being queued and being admitted both count as having joined. Any other status raises the
        // same alert as a failed request, so an unexpected answer is not shown as success.
        if (status == services::FeatureTicketStatus::enqueued ||
            status == services::FeatureTicketStatus::active) {
            provider->didJoinWaitlist();
            return;
        }
        Log::info({}, "joinWaitlistButtonTapped(sender:)", "#BVWizlet: unexpected sign up status");
        provider->setJoinWaitlistFailedAlert(true);
    });
}

void Coordinator::declineWaitlist() {
    present.set(false);
    sendAction(BVAnalyticsAction::waitlistDeclined);
}

// Host.

void Coordinator::setAssistantPreviousButtonEnabled(bool enabled) {
    // The container is held weakly, so it is locked for the length of the call. A value set while
    // there is no container is dropped, not saved for a later one; the other button and text
    // setters work the same way.
    if (auto container = this->container()) {
        container->secondButton()->setEnabled(enabled);
    }
}

void Coordinator::setAssistantPreviousButtonTitle(const std::string& title) {
    if (auto container = this->container()) {
        container->secondButton()->setTitle(title);
    }
}

// Wraps the given action instead of storing it as is, so that an empty one gets a default: leaving
// the flow from its first page. The wrapper is kept in a field of this object, so it captures a
// weak pointer; a strong one would form a cycle and the coordinator would never be freed.
void Coordinator::setAssistantPreviousButtonAction(Action action) {
    wizletPreviousButtonAction = [weak = weak_from_this(), action = std::move(action)] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (action) {
            action();
            return;
        }
        // Leaving from the first page cancels the acceptance of the intelligence feature.
        if (!self->elvoWizletController || !self->elvoWizletController->isInitialStateActive()) {
            // Past the first page the default does nothing at all: the opt-in stays as it was and
            // the sheet stays open.
            return;
        }
        auto optIn = services::IntelligenceOptIn::shared();
        // Only the opt-in write depends on this test. A user who had not opted in still gets the
        // sheet closed and the cancellation event sent. The locked strong pointer keeps the
        // coordinator alive through both steps.
        if (optIn->isOptedIn()) {
            Log::info({}, "setAssistantPreviousButtonAction(_:)",
                      "#BVWizlet - canceling intelligence acceptance");
            optIn->setOptedIn(false);
        }
        self->present.set(false);
        self->sendAction(BVAnalyticsAction::onboardingAcceptanceCancelled);
    };
}

void Coordinator::setAssistantNextButtonEnabled(bool enabled) {
    if (auto container = this->container()) {
        container->firstButton()->setEnabled(enabled);
    }
}

void Coordinator::setAssistantNextButtonTitle(const std::string& title) {
    if (auto container = this->container()) {
        container->firstButton()->setTitle(title);
    }
}

void Coordinator::setAssistantNextButtonAction(Action action) {
    // The emptiness test sits inside the closure, so nextButtonTap can call the field
    // unconditionally; after an empty action is installed, a tap simply does nothing.
    wizletNextButtonAction = [action = std::move(action)] {
        if (action) {
            action();
        }
    };
}

void Coordinator::setAssistantAlternateButtonHidden(bool hidden) {
    if (auto container = this->container()) {
        container->linkButton()->setHidden(hidden);
    }
}

void Coordinator::setAssistantAlternateButtonTitle(const std::string& title) {
    if (auto container = this->container()) {
        container->linkButton()->setTitle(title);
    }
}

void Coordinator::setAssistantAlternateButtonAction(Action action) {
    // An empty action is replaced by one that does nothing, which keeps the field callable and
    // also removes the handler of the previous page.
    wizletAlternateButtonAction = action ? std::move(action) : Action([] {});
}

// The cancel button and the second button are one button.
void Coordinator::setAssistantCancelButtonHidden(bool hidden) {
    // Hiding is translated into disabling: hidden = true reaches the second button as
    // setEnabled(false). Since cancel and previous share that button, whichever setter runs last
    // decides its state, title and action.
    setAssistantPreviousButtonEnabled(!hidden);
}

void Coordinator::setAssistantCancelButtonTitle(const std::string& title) {
    setAssistantPreviousButtonTitle(title);
}

void Coordinator::setAssistantCancelButtonAction(Action action) {
    setAssistantPreviousButtonAction(std::move(action));
}

void Coordinator::setAssistantWindowTitle(const std::string& title) {
    // Two things may be absent here: the container itself, or its template view before a template
    // has been set. In either case the text is dropped.
    if (auto container = this->container(); container && container->templateView()) {
        container->templateView()->setTitle(title);
    }
}

void Coordinator::setAssistantWindowDescription(const std::string& description) {
    if (auto container = this->container(); container && container->templateView()) {
        container->templateView()->setBodyText(description);
    }
}

void Coordinator::secondPartyHasNewTemplate() {
    if (!elvoWizletController) {
        Log::info(settings, "secondPartyHasNewTemplate()",
                  "Unexpected nil for `elvoViewController`.");
        return;
    }
    // The new page's template view may be null. It is then not configured, but it is still handed
    // to the container below, replacing the earlier page's view.
    auto templateView = elvoWizletController->templateView();
    // Autoresizing constraints are turned off on the controller's view and on the template view,
    // because the ones generated from their frames would conflict with explicit layout
    // constraints.
    elvoWizletController->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (templateView) {
        templateView->setTranslatesAutoresizingMaskIntoConstraints(false);
        templateView->setNeedsExtraWideContent(true);
        templateView->setTemplateType(3);
    }
    if (auto container = this->container()) {
        container->setTemplateView(templateView);
    }
}

// Delegate.

void Coordinator::showInfoSheet(const std::string& /*withRTFResource*/, const std::string& /*in*/) {
    // Both parameters are ignored; the sheet's content depends only on the fixed identifier list.
    // The presenter is captured by value below, so it lasts until the window action calls back.
    auto presenter = services::PrivacyPresenter::unifiedAbout(infoSheetIdentifiers());
    auto withCurrentWindow = view.withCurrentWindow;
    if (!withCurrentWindow) {
        Log::info(settings, "showInfoSheet(withRTFResource:in:)", "Unexpected nil for `window`.");
        return;
    }
    withCurrentWindow([presenter](const std::shared_ptr<platform::window::NativeWindow>& window) {
        if (!window) {
            Log::info(settings, "showInfoSheet(withRTFResource:in:)",
                      "Unexpected nil for `window`.");
            return;
        }
        if (presenter) {
            presenter->setPresentingWindow(window);
            presenter->present();
        }
    });
}

void Coordinator::controllerDidFinish(Controller& controller, bool successfully) {
    // On the waitlist splash a finish report changes nothing: no preference is written and the
    // sheet is not closed from here.
    if (view.type == WizletType::joinWaitlist) {
        return;
    }
    // Closing the sheet can release the last outside reference to this object, so a local one
    // holds it until the method returns.
    auto keepAlive = shared_from_this();
    Log::info({}, "controllerDidFinish(_:successfully:)",
              "#BVWizlet: Completed BV onboarding successfully: " + boolText(successfully));
    view.bvAvailabilityProvider->setBvOptedInToggleValue(successfully);
    services::FirstRunPreferences::shared()->setAssistantEnabled(controller.enableAssistant());
    auto assistant = services::AssistantPreferences::shared();
    // Runs before the chosen language is stored further down, so the enrolment check cannot depend
    // on that write. The flag is only ever set to true here; without a supported language or an
    // enrolled profile it keeps its stored value.
    if (auto best = assistant->bestSupportedLanguageCode(std::nullopt);
        best && services::VoiceProfileManager::shared()->isEnrolled(std::nullopt, *best)) {
        assistant->setCompactPhraseDisclosurePresented(true);
    }
    // A language or voice the user did not choose leaves the stored one untouched. A chosen
    // language goes to both the assistant and the first-run preferences, so the two have to be
    // changed together.
    if (auto language = controller.userChosenLanguageCode()) {
        assistant->setLanguageCode(*language);
        services::FirstRunPreferences::shared()->setLanguageCode(*language);
    }
    if (auto voice = controller.userChosenVoice()) {
        assistant->setOutputVoice(*voice);
    }
    present.set(false);
    Log::info({}, "controllerDidFinish(_:successfully:)", "dismissed bv onboarding flow");
}

// The spinner state is expressed through the container's controls: showing it (hidden = false)
// disables them, and hiding it enables them again. A caller that shows the spinner must therefore
// also hide it, or the buttons stay unusable.
void Coordinator::setLoadingSpinnerHidden(bool hidden) {
    auto container = this->container();
    if (!container) {
        return;
    }
    if (hidden) {
        container->setControlsEnabled(true);
    } else {
        container->disableControls(std::nullopt, 0);
    }
}

void Coordinator::discardElvoEnrollment(Controller& /*controller*/, const std::string& forProfileId,
                                        const std::string& forLanguageCode) {
    services::VoiceProfileManager::shared()->discardEnrollment(forProfileId, forLanguageCode);
}

void Coordinator::addUtterance(Controller& /*controller*/, const std::vector<std::uint8_t>& audio,
                               const services::VoiceProfile& toProfile) {
    services::VoiceProfileTrainer::shared()->addUtterance(audio, toProfile);
}

void Coordinator::markSATEnrollmentSuccess(Controller& /*controller*/,
                                           const services::VoiceProfile& forVoiceProfile) {
    services::VoiceProfileManager::shared()->markEnrollmentSuccess(forVoiceProfile);
}

void Coordinator::setVoiceTriggerUserEnabled(Controller& /*controller*/, bool enabled) {
    services::VoiceTriggerPreferences::shared()->setUserEnabled(enabled);
}

void Coordinator::setVoiceTriggerUserEnabled(Controller& /*controller*/, bool enabled,
                                             std::int64_t deviceType) {
    services::VoiceTriggerPreferences::shared()->setUserEnabled(enabled, deviceType);
}

void Coordinator::isElvoEnabled(Controller& /*controller*/, std::function<void(bool)> completion) {
    // The completion runs before this method returns, on the caller's thread; the data sharing
    // question below is answered the same way.
    completion(services::AssistantPreferences::shared()->isAssistantEnabled());
}

void Coordinator::getDataSharingOptInStatus(Controller& /*controller*/,
                                            std::function<void(std::int64_t)> completion) {
    completion(services::AssistantPreferences::shared()->dataSharingOptInStatus());
}

void Coordinator::setDataSharingOptInStatus(Controller& /*controller*/, std::int64_t status) {
    services::AssistantPreferences::shared()->setDataSharingOptInStatus(status, false, 1,
                                                                        "Initial setup", nullptr);
}

std::shared_ptr<services::EnablementFlowConfiguration>
Coordinator::enablementFlowConfigurationProvider() {
    // Not remembered while absent: a question asked before the codes arrive must not leave the
    // flow without a configuration for good.
    if (!enablementConfiguration_ && elvoEnablementLanguageCodes) {
        enablementConfiguration_ = std::make_shared<services::EnablementFlowConfiguration>(
            1, *elvoEnablementLanguageCodes);
    }
    return enablementConfiguration_;
}

void Coordinator::setElvoEnablementLanguageCodes(Controller& /*controller*/,
                                                 const std::vector<std::string>& codes) {
    // The codes are stored first because the provider can build the configuration only from them.
    // If a first call brings {"en"}, the object is created with "en"; a second call with {"en",
    // "fr"} keeps that same object and updates its list, so holders of the pointer see the change.
    elvoEnablementLanguageCodes = codes;
    if (auto configuration = enablementFlowConfigurationProvider()) {
        configuration->setRecognitionLanguageCodes(codes);
    }
}

bool Coordinator::getAllowRandomVoiceSelection() {
    auto configuration = enablementFlowConfigurationProvider();
    // Without language codes there is no configuration, and the answer is false.
    return configuration && configuration->allowsRandomVoiceSelection();
}

bool Coordinator::getRequiresVoiceSelectionForLanguageCode(Controller& /*controller*/,
                                                           const std::string& languageCode) {
    auto configuration = enablementFlowConfigurationProvider();
    if (!configuration) {
        Log::info(settings, "controller(_:getRequiresVoiceSelectionForLanguageCode:)",
                  "Failed getRequiresVoiceSelectionForLanguageCode due to uninitialized "
                  "elvoEnablementLanguageCodes");
        return false;
    }
    return configuration->requiresVoiceSelection(languageCode);
}

std::optional<services::VoiceProfile> Coordinator::getUserVoiceProfile(
    Controller& /*controller*/, services::VoiceProfileProvider& withProvider) {
    return withProvider.generateVoiceProfile();
}

void Coordinator::userEnabledNotificationSummarization(bool enabled) {
    Log::notice({}, "userEnabledNotificationSummarization(_:)",
                "#BVWizlet: notification summarization enabled: " + boolText(enabled));
    if (!notificationOnboardingViewModel) {
        Log::info({}, "userEnabledNotificationSummarization(_:)", "#BVWizlet: view model nil");
        return;
    }
    // The choice is saved as 1 for on and 2 for off, so off is a stored value of its own and not
    // zero.
    notificationOnboardingViewModel->save(enabled ? 1 : 2);
}

}  // namespace elvo
