#pragma once

#include <memory>
#include <string>

#include "platform/window/NativeView.h"

namespace platform::services {

// The onboarding kit's page view: a title, a body text and the page's own content, laid out by
// the kit for a template type. Main thread only.
class OnboardingTemplateView : public window::NativeView {
  public:
    static std::shared_ptr<OnboardingTemplateView> make() {
        return std::shared_ptr<OnboardingTemplateView>(new OnboardingTemplateView());
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& bodyText() const { return bodyText_; }
    void setBodyText(std::string text) { bodyText_ = std::move(text); }
    bool needsExtraWideContent() const { return needsExtraWideContent_; }
    void setNeedsExtraWideContent(bool wide) { needsExtraWideContent_ = wide; }
    // The kit's layout of the page; the values are the kit's own.
    int templateType() const { return templateType_; }
    void setTemplateType(int type) { templateType_ = type; }

  private:
    OnboardingTemplateView() : NativeView(window::Rect{}) {}

    std::string title_;
    std::string bodyText_;
    bool needsExtraWideContent_ = false;
    int templateType_ = 0;
};

}  // namespace platform::services
