#pragma once

#include <memory>
#include <string>

#include "platform/ui/Runtime.h"
#include "platform/window/NativeButton.h"

namespace elvo::host {

// The onboarding flows' pages that the pane hosts as native views: the view tree shows only their
// host, so the program prints each page (its title, text and buttons) under the outline and lets
// a person click its buttons.

// Every page on screen, as lines of text; empty when none is shown.
std::string describeOnboardingPages(const platform::ui::Runtime& runtime);

// The shown button of a page with this accessibility identifier or title, or nothing.
std::shared_ptr<platform::window::NativeButton> findOnboardingButton(
    const platform::ui::Runtime& runtime, const std::string& target);

}  // namespace elvo::host
