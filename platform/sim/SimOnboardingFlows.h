#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AssistantOnboardingController.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

class SimOnboardingController;

// The assistant UI library's onboarding flows, scripted from the profile's "assistantOnboarding":
//   {"languageCodes": ["en-US", ...], "enableAssistant": true,
//    "voice": {"name": "...", "language": "..."}, "notificationSummaries": true}
// The intelligence onboarding runs four pages: a welcome page (its cancel button has no action of
// its own; its link button opens the info sheet), the language page (the link button finishes
// without success), the voice page when the delegate says the language needs one, then the
// finish, which shows the spinner and, one main-queue turn later, hides it and tells the
// delegate. The waitlist flow is a single splash page whose buttons belong to the host. Tests
// and the host program step through a flow with the host's buttons, or through the controller.
// Main thread only; plain members.
class SimOnboardingFlows : public services::AssistantOnboardingFlows {
  public:
    explicit SimOnboardingFlows(const ProfileSection& profile);

    std::shared_ptr<services::AssistantOnboardingController> makeController(
        std::weak_ptr<services::AssistantOnboardingHost> host, bool bvOnboardingFlow,
        bool waitlistFlow) override;

    // The controller made last, while something holds it.
    std::shared_ptr<SimOnboardingController> lastController() const {
        return lastController_.lock();
    }
    std::size_t controllersMade() const { return controllersMade_; }

    // What the user does on the pages: the language the language page chooses (nothing: the user
    // chooses none), the voice the voice page chooses, the assistant switch, the answer to
    // notification summaries.
    std::vector<std::string> languageCodes;
    std::optional<std::string> languageChoice;
    std::optional<services::AssistantVoice> voiceChoice;
    bool enableAssistant = true;
    bool notificationSummaries = true;

  private:
    std::weak_ptr<SimOnboardingController> lastController_;
    std::size_t controllersMade_ = 0;
};

// One scripted flow.
class SimOnboardingController : public services::AssistantOnboardingController,
                                public std::enable_shared_from_this<SimOnboardingController> {
  public:
    enum class Page { welcome, language, voice, finishing, finished, splash };

    SimOnboardingController(const SimOnboardingFlows& flows,
                            std::weak_ptr<services::AssistantOnboardingHost> host,
                            bool bvOnboardingFlow);

    void setDelegate(std::weak_ptr<services::AssistantOnboardingDelegate> delegate) override {
        recordServiceCall("AssistantOnboardingController", "setDelegate");
        delegate_ = std::move(delegate);
    }
    void setNotificationOnboardingModel(
        std::shared_ptr<services::NotificationOnboardingModel> model) override {
        recordServiceCall("AssistantOnboardingController", "setNotificationOnboardingModel");
        notificationModel_ = std::move(model);
    }
    std::shared_ptr<services::OnboardingTemplateView> templateView() const override {
        recordServiceCall("AssistantOnboardingController", "templateView");
        return templateView_;
    }
    std::shared_ptr<window::NativeView> view() const override {
        recordServiceCall("AssistantOnboardingController", "view");
        return view_;
    }
    void updateTemplate() override;
    bool isInitialStateActive() const override {
        recordServiceCall("AssistantOnboardingController", "isInitialStateActive");
        return page_ == Page::welcome || page_ == Page::splash;
    }
    bool enableAssistant() const override {
        recordServiceCall("AssistantOnboardingController", "enableAssistant");
        return enableAssistant_;
    }
    std::optional<std::string> userChosenLanguageCode() const override {
        recordServiceCall("AssistantOnboardingController", "userChosenLanguageCode");
        return chosenLanguage_;
    }
    std::optional<services::AssistantVoice> userChosenVoice() const override {
        recordServiceCall("AssistantOnboardingController", "userChosenVoice");
        return chosenVoice_;
    }

    Page page() const { return page_; }
    const std::shared_ptr<services::NotificationOnboardingModel>& notificationModel() const {
        return notificationModel_;
    }
    // Ends the flow at once, as the platform may (the waitlist flow has no page that does).
    void finish(bool successfully);

  private:
    void show(Page page);
    void replaceTemplate(std::string title, std::string description);
    void leaveLanguagePage();
    void finishAfterSpinner(bool successfully);
    std::shared_ptr<services::AssistantOnboardingDelegate> delegate() const {
        return delegate_.lock();
    }
    // An action that runs `step` on this controller while it exists.
    services::OnboardingAction step(std::function<void(SimOnboardingController&)> body);

    const SimOnboardingFlows& flows_;
    std::weak_ptr<services::AssistantOnboardingHost> host_;
    std::weak_ptr<services::AssistantOnboardingDelegate> delegate_;
    std::shared_ptr<services::NotificationOnboardingModel> notificationModel_;
    std::shared_ptr<window::NativeView> view_;
    std::shared_ptr<services::OnboardingTemplateView> templateView_;
    Page page_;
    bool enableAssistant_ = false;
    std::optional<std::string> chosenLanguage_;
    std::optional<services::AssistantVoice> chosenVoice_;
};

}  // namespace platform::sim
