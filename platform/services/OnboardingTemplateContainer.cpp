/*
 * Builds the container's view tree and runs its cycle of disabling, delayed spinner and enabling.
 * make() creates the buttons and then installs the page; loadView() assembles the root with the
 * page held at that time, and setTemplateView() swaps pages later. disableControls() and
 * setControlsEnabled(true) both advance disableGeneration_, which lets a pending spinner recognise
 * that it is out of date.
 */
#include "platform/services/OnboardingTemplateContainer.h"

#include "platform/Platform.h"

namespace platform::services {

std::shared_ptr<OnboardingTemplateContainer> OnboardingTemplateContainer::make(
    std::shared_ptr<OnboardingTemplateView> templateView, std::string firstButtonTitle,
    std::string secondButtonTitle, std::optional<std::string> linkButtonTitle) {
    auto container =
        std::shared_ptr<OnboardingTemplateContainer>(new OnboardingTemplateContainer());
    // The buttons must exist before setTemplateView, which asks for the view, because loadView
    // adds them to the root.
    container->firstButton_ = window::NativeButton::make(std::move(firstButtonTitle));
    container->secondButton_ = window::NativeButton::make(std::move(secondButtonTitle));
    container->linkButton_ = window::NativeButton::make(linkButtonTitle.value_or(""));
    container->linkButton_->setBordered(false);
    container->setTemplateView(std::move(templateView));
    return container;
}

std::shared_ptr<window::NativeView> OnboardingTemplateContainer::loadView() {
    auto root = window::NativeView::make(window::Rect{{0, 0}, {480, 640}});
    root->addSubview(firstButton_);
    root->addSubview(secondButton_);
    root->addSubview(linkButton_);
    if (templateView_) {
        root->addSubview(templateView_);
    }
    return root;
}

void OnboardingTemplateContainer::setTemplateView(
    std::shared_ptr<OnboardingTemplateView> templateView) {
    if (templateView_ == templateView) {
        return;
    }
    if (templateView_) {
        templateView_->removeFromSuperview();
    }
    templateView_ = std::move(templateView);
    if (templateView_) {
        view()->addSubview(templateView_);
    }
}

void OnboardingTemplateContainer::setButtonsEnabled(bool enabled) {
    firstButton_->setEnabled(enabled);
    secondButton_->setEnabled(enabled);
    linkButton_->setEnabled(enabled);
}

void OnboardingTemplateContainer::setControlsEnabled(bool enabled) {
    controlsEnabled_ = enabled;
    setButtonsEnabled(enabled);
    if (enabled) {
        // Makes a spinner still waiting on its delay stale; a call with false leaves it pending.
        ++disableGeneration_;
        spinnerShown_ = false;
        spinnerStatus_.reset();
    }
}

void OnboardingTemplateContainer::disableControls(std::optional<std::string> status,
                                                  double showingSpinnerAfter) {
    controlsEnabled_ = false;
    setButtonsEnabled(false);
    // With delays of 2 seconds, a first disable takes generation 1, an enable moves to 2 and a
    // second disable takes 3; the first timer then compares 1 with 3 and shows nothing.
    const unsigned generation = ++disableGeneration_;
    auto show = [this, generation, status = std::move(status)] {
        if (generation == disableGeneration_ && !controlsEnabled_) {
            spinnerShown_ = true;
            spinnerStatus_ = status;
        }
    };
    if (showingSpinnerAfter <= 0) {
        show();
        return;
    }
    // The show closure holds a bare this, so the weak pointer confirms that the container still
    // exists, without keeping it alive for the delay.
    platform::mainQueue().asyncAfter(showingSpinnerAfter, [weak = weak_from_this(), show] {
        if (weak.lock()) {
            show();
        }
    });
}

}  // namespace platform::services
