#pragma once

#include <memory>
#include <string>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"
#include "platform/window/NativeView.h"

namespace elvo {

// The onboarding kit's privacy splash for one identifier. The caller places the view only
// while its flag is true: placing it presents the splash over the pane's window, and closing the
// splash writes false into the flag. It takes no room in the caller's layout.
struct PXKPrivacySheetView {
    platform::ui::Binding<bool> present;
    std::string identifier;

    platform::ui::Node body() const;
};

// The native host behind it: it presents when its native view is made, once per placement, and
// never on an update. The current-window action comes from the environment.
struct PXKPrivacySheetTKView {
    platform::ui::Binding<bool> present;
    std::string identifier;

    platform::ui::Node body() const;
    void presentPrivacySplash(const std::shared_ptr<platform::window::NativeWindow>& window) const;
};

}  // namespace elvo
