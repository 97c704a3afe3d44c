#pragma once

#include <memory>

#include "platform/keyboard/ShortcutKeyEditorDelegate.h"
#include "platform/window/NativeView.h"

namespace elvo {

// Told when the custom keyboard-shortcut field has built its native text field, and, as the
// delegate of the field's key-recording editor, what the editor records. The view model adopts
// it. The field hands over the one part of itself that its delegate uses, its native text field.
class CustomTextFieldDelegate : public platform::keyboard::ShortcutKeyEditorDelegate {
  public:
    virtual void customTextFieldDidLoad(
        const std::shared_ptr<platform::window::NativeView>& textField) = 0;
};

}  // namespace elvo
