#pragma once

#include <memory>

#include "platform/services/PrivacyPresenter.h"
#include "platform/ui/Binding.h"
#include "platform/window/NativeView.h"

namespace elvo {

// Shows a privacy sheet of the onboarding kit over a window and writes false into `present`
// once the user has closed it. Without a presenter nothing is shown and the flag stays as it is.
// The dismiss handler is set after present(): the kit calls the handler it holds at closing time.
inline void presentPrivacySheet(
    const std::shared_ptr<platform::services::PrivacyPresenter>& presenter,
    const std::shared_ptr<platform::window::NativeWindow>& window,
    const platform::ui::Binding<bool>& present) {
    if (!presenter) {
        return;
    }
    presenter->setPresentingWindow(window);
    presenter->present();
    presenter->setDismissHandler([present] { present.set(false); });
}

}  // namespace elvo
