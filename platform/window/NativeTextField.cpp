/*
 * Starts and ends a text field's editing as it gains and loses first responder status, asking the
 * cell for an editor at each start.
 */
#include "platform/window/NativeTextField.h"

namespace platform::window {

std::shared_ptr<NativeView> NativeTextFieldCell::fieldEditor(const NativeView&) {
    return nullptr;
}

std::shared_ptr<NativeTextField> NativeTextField::make() {
    return std::shared_ptr<NativeTextField>(new NativeTextField());
}

bool NativeTextField::becomeFirstResponder() {
    // A field that is not editable can still take focus if selectable.
    if (!isEnabled || !(isEditable || isSelectable)) {
        return false;
    }
    editing_ = true;
    editor_ = cell_ ? cell_->fieldEditor(*this) : nullptr;
    return true;
}

void NativeTextField::resignFirstResponder() {
    editing_ = false;
    editor_.reset();
}

}  // namespace platform::window
