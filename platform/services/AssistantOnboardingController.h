#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/AssistantOnboardingDelegate.h"
#include "platform/services/AssistantOnboardingHost.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/NotificationOnboarding.h"
#include "platform/services/OnboardingTemplateView.h"
#include "platform/window/NativeView.h"

namespace platform::services {

// The assistant UI library's onboarding-flow controller: it owns the pages of one flow (the
// intelligence onboarding or the waitlist splash), shows them in its template view and drives
// the host's buttons. It holds its host and its delegate weakly. Main thread only.
class AssistantOnboardingController {
  public:
    virtual ~AssistantOnboardingController() = default;

    // A controller for the flow the flags name, from the platform's onboarding flows.
    static std::shared_ptr<AssistantOnboardingController> create(
        std::weak_ptr<AssistantOnboardingHost> host, bool bvOnboardingFlow, bool waitlistFlow);

    virtual void setDelegate(std::weak_ptr<AssistantOnboardingDelegate> delegate) = 0;
    virtual void setNotificationOnboardingModel(
        std::shared_ptr<NotificationOnboardingModel> model) = 0;
    // The view of the current page.
    virtual std::shared_ptr<OnboardingTemplateView> templateView() const = 0;
    // The controller's own view, which holds its pages.
    virtual std::shared_ptr<window::NativeView> view() const = 0;
    // Shows the current page and hands the host its button titles and actions.
    virtual void updateTemplate() = 0;
    // The flow is on its first page.
    virtual bool isInitialStateActive() const = 0;

    // Read when the flow has finished.
    virtual bool enableAssistant() const = 0;
    virtual std::optional<std::string> userChosenLanguageCode() const = 0;
    virtual std::optional<AssistantVoice> userChosenVoice() const = 0;
};

// The platform's maker of onboarding-flow controllers.
class AssistantOnboardingFlows {
  public:
    virtual ~AssistantOnboardingFlows() = default;
    virtual std::shared_ptr<AssistantOnboardingController> makeController(
        std::weak_ptr<AssistantOnboardingHost> host, bool bvOnboardingFlow, bool waitlistFlow) = 0;
};

inline std::shared_ptr<AssistantOnboardingController> AssistantOnboardingController::create(
    std::weak_ptr<AssistantOnboardingHost> host, bool bvOnboardingFlow, bool waitlistFlow) {
    return platform::service<AssistantOnboardingFlows>()->makeController(
        std::move(host), bvOnboardingFlow, waitlistFlow);
}

}  // namespace platform::services
