#pragma once

#include <memory>

#include "platform/keyboard/ShortcutKeyEditorDelegate.h"
#include "platform/window/NativeView.h"

namespace elvo {

// The custom keyboard-shortcut field's native view host (a struct of the screens).
struct CustomConfigurationTextField;

// Told when the custom keyboard-shortcut field is built, and, as the delegate of the field's
// key-recording editor, what the editor records. The view model adopts it. The field hands over
// its native text field beside itself, since the core cannot see the field's definition.
class CustomTextFieldDelegate : public platform::keyboard::ShortcutKeyEditorDelegate {
  public:
    virtual void customTextFieldDidLoad(
        CustomConfigurationTextField& field,
        const std::shared_ptr<platform::window::NativeView>& textField) = 0;
};

}  // namespace elvo
