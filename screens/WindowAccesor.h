#pragma once

#include <memory>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"
#include "platform/window/NativeView.h"

namespace elvo {

// An invisible native view whose only job is to report the window it ends up in. When the
// toolkit makes its view, it writes that view's window (nothing when it is in none) through the
// binding on a later main-queue turn, once the toolkit has placed the view; updates do nothing,
// so the window is reported once per native view.
struct WindowAccesor {
    platform::ui::Binding<std::shared_ptr<platform::window::NativeWindow>> window;

    platform::ui::Node body() const;
};

}  // namespace elvo
