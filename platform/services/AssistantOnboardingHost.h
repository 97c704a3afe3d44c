#pragma once

#include <functional>
#include <string>

namespace platform::services {

// An action the onboarding-flow controller hands to its host for one of the buttons.
using OnboardingAction = std::function<void()>;

// What the assistant UI library's onboarding-flow controller asks of the object that owns the
// buttons around its pages. The controller calls it on the main thread.
class AssistantOnboardingHost {
  public:
    virtual ~AssistantOnboardingHost() = default;

    virtual void setAssistantPreviousButtonEnabled(bool enabled) = 0;
    virtual void setAssistantPreviousButtonTitle(const std::string& title) = 0;
    // An empty action means the controller has no action of its own for the button.
    virtual void setAssistantPreviousButtonAction(OnboardingAction action) = 0;
    virtual void setAssistantNextButtonEnabled(bool enabled) = 0;
    virtual void setAssistantNextButtonTitle(const std::string& title) = 0;
    virtual void setAssistantNextButtonAction(OnboardingAction action) = 0;
    virtual void setAssistantAlternateButtonHidden(bool hidden) = 0;
    virtual void setAssistantAlternateButtonTitle(const std::string& title) = 0;
    virtual void setAssistantAlternateButtonAction(OnboardingAction action) = 0;
    virtual void setAssistantCancelButtonHidden(bool hidden) = 0;
    virtual void setAssistantCancelButtonTitle(const std::string& title) = 0;
    virtual void setAssistantCancelButtonAction(OnboardingAction action) = 0;
    virtual void setAssistantWindowTitle(const std::string& title) = 0;
    virtual void setAssistantWindowDescription(const std::string& description) = 0;
    virtual void secondPartySetupComplete() = 0;
    // The controller's page view has been replaced.
    virtual void secondPartyHasNewTemplate() = 0;
    // Optional: a host that does not implement it ignores the call.
    virtual void setAssistantControlsEnabled(bool) {}
};

}  // namespace platform::services
