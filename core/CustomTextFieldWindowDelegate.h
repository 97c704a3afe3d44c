#pragma once

#include <memory>

#include "platform/window/NativeView.h"

namespace elvo {

// The custom keyboard-shortcut field's native view host (a struct of the screens).
struct CustomConfigurationTextField;

// Gives the custom keyboard-shortcut field keyboard focus in the pane's window. The flow
// coordinator adopts it; the field calls it on every update of its native view.
class CustomTextFieldWindowDelegate {
  public:
    virtual ~CustomTextFieldWindowDelegate() = default;
    virtual void makeFirstResponder(CustomConfigurationTextField& field,
                                    const std::shared_ptr<platform::window::NativeView>& view) = 0;
};

}  // namespace elvo
