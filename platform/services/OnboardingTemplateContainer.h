#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/OnboardingTemplateView.h"
#include "platform/window/NativeButton.h"
#include "platform/window/NativeViewController.h"

namespace platform::services {

// The onboarding kit's container: a page view above three native buttons (first, second and a
// link button). It shows one template view at a time; disabling the controls shows a spinner
// after a delay, enabling them hides it. Main thread only.
class OnboardingTemplateContainer
    : public window::NativeViewController,
      public std::enable_shared_from_this<OnboardingTemplateContainer> {
  public:
    static std::shared_ptr<OnboardingTemplateContainer> make(
        std::shared_ptr<OnboardingTemplateView> templateView, std::string firstButtonTitle,
        std::string secondButtonTitle, std::optional<std::string> linkButtonTitle);

    const std::shared_ptr<OnboardingTemplateView>& templateView() const { return templateView_; }
    // Replaces the page shown above the buttons.
    void setTemplateView(std::shared_ptr<OnboardingTemplateView> templateView);

    const std::shared_ptr<window::NativeButton>& firstButton() const { return firstButton_; }
    const std::shared_ptr<window::NativeButton>& secondButton() const { return secondButton_; }
    const std::shared_ptr<window::NativeButton>& linkButton() const { return linkButton_; }

    bool controlsEnabled() const { return controlsEnabled_; }
    // True enables the three buttons again and hides the spinner.
    void setControlsEnabled(bool enabled);
    // Disables the three buttons and, `showingSpinnerAfter` seconds later, shows the spinner with
    // the status text, unless the controls are enabled again first.
    void disableControls(std::optional<std::string> status, double showingSpinnerAfter);
    bool spinnerShown() const { return spinnerShown_; }
    const std::optional<std::string>& spinnerStatus() const { return spinnerStatus_; }

  protected:
    std::shared_ptr<window::NativeView> loadView() override;

  private:
    OnboardingTemplateContainer() = default;
    void setButtonsEnabled(bool enabled);

    std::shared_ptr<OnboardingTemplateView> templateView_;
    std::shared_ptr<window::NativeButton> firstButton_;
    std::shared_ptr<window::NativeButton> secondButton_;
    std::shared_ptr<window::NativeButton> linkButton_;
    bool controlsEnabled_ = true;
    bool spinnerShown_ = false;
    std::optional<std::string> spinnerStatus_;
    // Counts disable requests, so that a spinner due after an enable never shows.
    unsigned disableGeneration_ = 0;
};

}  // namespace platform::services
