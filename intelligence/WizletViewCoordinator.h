/*
 * Declares the object that stands between the onboarding sheet's buttons and the flow controller
 * driving it. The controller installs actions through the host methods, the button targets run
 * them, and the delegate methods carry its questions and results to the platform services. The
 * button actions, the language codes and the configuration built from them are the state these
 * calls share. The flow controller and the container have to be assigned before onboarding pages
 * can be shown, as the methods that need them give up when they are absent.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intelligence/WizletView.h"
#include "platform/services/AssistantOnboardingController.h"
#include "platform/services/EnablementFlowConfiguration.h"
#include "platform/services/NotificationOnboarding.h"
#include "platform/window/NativeButton.h"

namespace elvo {

// The onboarding-flow controller's host (it owns the container's buttons on the controller's
// behalf) and delegate (it answers the controller's questions and makes the writes the flow asks
// for). Main thread only, except the join task, which hands its outcome back to the main thread.
class WizletView::Coordinator : public platform::services::AssistantOnboardingHost,
                                public platform::services::AssistantOnboardingDelegate,
                                public std::enable_shared_from_this<WizletView::Coordinator> {
  public:
    using Action = platform::services::OnboardingAction;
    using Controller = platform::services::AssistantOnboardingController;
    using NativeButton = platform::window::NativeButton;

    // Names the feature whose ticket is requested when the user joins the waitlist.
    static constexpr const char* waitlistFeature = "cloud.llm";
    // The privacy identifiers of the info sheet, in this order.
    static const std::vector<std::string>& infoSheetIdentifiers();

    // Both arguments are kept as members. The view's type, copied here, decides for the object's
    // whole life whether taps mean waitlist or onboarding.
    Coordinator(platform::ui::Binding<bool> present, WizletView view);

    // Writing false closes the sheet, which may release the coordinator; code that goes on using
    // members afterwards needs a strong reference of its own.
    platform::ui::Binding<bool> present;
    // The copy made when the coordinator was created; never refreshed.
    const WizletView view;
    // Null until the flow is set up. A previous tap in onboarding and a new template are logged
    // and dropped while it is null.
    std::shared_ptr<Controller> elvoWizletController;
    // May be null; the user's summarization choice is then logged but not saved.
    std::shared_ptr<platform::services::NotificationOnboardingModel>
        notificationOnboardingViewModel;
    // Weak, so the coordinator does not keep the container alive after the sheet is gone. Read it
    // through container() and check the result on each use.
    std::weak_ptr<platform::services::OnboardingTemplateContainer>
        pxTemplateContainerViewController;
    // Exposed to the platform; the pane neither reads nor changes it.
    bool controlsEnabled = true;
    // The three actions start as functions that do nothing, so a tap that comes before the
    // controller has installed its own is harmless. Keep them callable: the tap handlers do not
    // test for empty.
    Action wizletNextButtonAction = [] {};
    Action wizletPreviousButtonAction = [] {};
    Action wizletAlternateButtonAction = [] {};
    // Absent until the controller delivers the codes. An empty list counts as delivered, and a
    // configuration is then built from it.
    std::optional<std::vector<std::string>> elvoEnablementLanguageCodes;
    // Made at the first read at which language codes exist; absent before.
    std::shared_ptr<platform::services::EnablementFlowConfiguration>
    enablementFlowConfigurationProvider();

    // Button targets.
    void nextButtonTap(NativeButton& sender);
    void previousButtonTap(NativeButton& sender);
    void alternateButtonTap(NativeButton& sender);
    // Reached through nextButtonTap on the waitlist splash. It does not check the sheet type
    // itself, so calling it directly closes the sheet and tries to join in onboarding too.
    void joinWaitlistButtonTapped(NativeButton& sender);
    void declineWaitlist();

    // AssistantOnboardingHost.
    void setAssistantPreviousButtonEnabled(bool enabled) override;
    void setAssistantPreviousButtonTitle(const std::string& title) override;
    void setAssistantPreviousButtonAction(Action action) override;
    void setAssistantNextButtonEnabled(bool enabled) override;
    void setAssistantNextButtonTitle(const std::string& title) override;
    void setAssistantNextButtonAction(Action action) override;
    void setAssistantAlternateButtonHidden(bool hidden) override;
    void setAssistantAlternateButtonTitle(const std::string& title) override;
    void setAssistantAlternateButtonAction(Action action) override;
    // The three cancel setters forward to the previous-button ones, so they overwrite what those
    // have set.
    void setAssistantCancelButtonHidden(bool hidden) override;
    void setAssistantCancelButtonTitle(const std::string& title) override;
    void setAssistantCancelButtonAction(Action action) override;
    void setAssistantWindowTitle(const std::string& title) override;
    void setAssistantWindowDescription(const std::string& description) override;
    void secondPartySetupComplete() override {}
    // Also the delegate's.
    void secondPartyHasNewTemplate() override;

    // AssistantOnboardingDelegate.
    void showInfoSheet(const std::string& withRTFResource, const std::string& in) override;
    void controllerDidFinish(Controller& controller, bool successfully) override;
    void setLoadingSpinnerHidden(bool hidden) override;
    void discardElvoEnrollment(Controller& controller, const std::string& forProfileId,
                               const std::string& forLanguageCode) override;
    void addUtterance(Controller& controller, const std::vector<std::uint8_t>& audio,
                      const platform::services::VoiceProfile& toProfile) override;
    void markSATEnrollmentSuccess(Controller& controller,
                                  const platform::services::VoiceProfile& forVoiceProfile) override;
    // This overload names no device type, while the one below passes the given type on to the
    // preferences.
    void setVoiceTriggerUserEnabled(Controller& controller, bool enabled) override;
    void setVoiceTriggerUserEnabled(Controller& controller, bool enabled,
                                    std::int64_t deviceType) override;
    void isElvoEnabled(Controller& controller, std::function<void(bool)> completion) override;
    void getDataSharingOptInStatus(Controller& controller,
                                   std::function<void(std::int64_t)> completion) override;
    void setDataSharingOptInStatus(Controller& controller, std::int64_t status) override;
    void setElvoEnablementLanguageCodes(Controller& controller,
                                        const std::vector<std::string>& codes) override;
    // False as long as no language codes have arrived, as is the answer for a single language
    // below.
    bool getAllowRandomVoiceSelection() override;
    bool getRequiresVoiceSelectionForLanguageCode(Controller& controller,
                                                  const std::string& languageCode) override;
    std::optional<platform::services::VoiceProfile> getUserVoiceProfile(
        Controller& controller, platform::services::VoiceProfileProvider& withProvider) override;
    // Saves the choice through the notification view model, at once and independently of whether
    // the flow later finishes successfully.
    void userEnabledNotificationSummarization(bool enabled) override;

  private:
    void sendAction(BVAnalyticsAction action) const;
    // The returned pointer keeps the container alive while the caller holds it, and is null once
    // the container has been destroyed or if it was never assigned.
    std::shared_ptr<platform::services::OnboardingTemplateContainer> container() const {
        return pxTemplateContainerViewController.lock();
    }
    // What the join task found, applied on the main thread.
    void didRequestTicket(
        const platform::services::ServiceResult<platform::services::FeatureTicket>& result);

    // Once made, it is never replaced; new codes are written into it. Read it through
    // enablementFlowConfigurationProvider(), since the field stays null until that function first
    // finds codes.
    std::shared_ptr<platform::services::EnablementFlowConfiguration> enablementConfiguration_;
};

}  // namespace elvo
