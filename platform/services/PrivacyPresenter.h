#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/window/NativeView.h"

namespace platform::services {

// Shows one of the onboarding kit's privacy sheets: the splash of one privacy identifier, or the
// combined about sheet of several. The caller sets the presenting window, calls present() and may
// set the dismiss handler afterwards: the kit calls the handler it holds when the user closes the
// sheet, once, on the main thread. Main thread only.
class PrivacyPresenter {
  public:
    using DismissHandler = std::function<void()>;

    virtual ~PrivacyPresenter() = default;

    // The window the sheet attaches to; without one the kit shows it on its own.
    std::shared_ptr<window::NativeWindow> presentingWindow() const {
        return presentingWindow_.lock();
    }
    void setPresentingWindow(const std::shared_ptr<window::NativeWindow>& window) {
        presentingWindow_ = window;
    }
    const DismissHandler& dismissHandler() const { return dismissHandler_; }
    void setDismissHandler(DismissHandler handler) { dismissHandler_ = std::move(handler); }

    virtual void present() = 0;

    // A presenter for the privacy splash of one identifier; nothing when the kit has none.
    static std::shared_ptr<PrivacyPresenter> splash(const std::string& identifier);
    // A presenter for the combined about sheet of these identifiers, in this order; nothing when
    // the kit cannot show one of them.
    static std::shared_ptr<PrivacyPresenter> unifiedAbout(
        const std::vector<std::string>& identifiers);

  private:
    std::weak_ptr<window::NativeWindow> presentingWindow_;
    DismissHandler dismissHandler_;
};

// The kit's presenter factory behind PrivacyPresenter::splash and ::unifiedAbout.
class PrivacyPresenters {
  public:
    virtual ~PrivacyPresenters() = default;
    virtual std::shared_ptr<PrivacyPresenter> splash(const std::string& identifier) = 0;
    virtual std::shared_ptr<PrivacyPresenter> unifiedAbout(
        const std::vector<std::string>& identifiers) = 0;
};

inline std::shared_ptr<PrivacyPresenter> PrivacyPresenter::splash(const std::string& identifier) {
    return platform::service<PrivacyPresenters>()->splash(identifier);
}

inline std::shared_ptr<PrivacyPresenter> PrivacyPresenter::unifiedAbout(
    const std::vector<std::string>& identifiers) {
    return platform::service<PrivacyPresenters>()->unifiedAbout(identifiers);
}

}  // namespace platform::services
