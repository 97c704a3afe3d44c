#pragma once

#include <memory>
#include <string>

#include "core/CustomTextFieldDelegate.h"
#include "platform/keyboard/ShortcutKeyEditor.h"
#include "platform/window/NativeTextField.h"

namespace elvo {

// The cell of the custom shortcut field: it hands the window a key-recording field editor in
// place of the ordinary one, made on the first request with the cell's delegate and kept for the
// life of the cell. Without a delegate it hands out none, and the field edits as ordinary text.
class CustomHotKeyEditor : public platform::window::NativeTextFieldCell {
  public:
    CustomHotKeyEditor() = default;
    explicit CustomHotKeyEditor(std::string text) : NativeTextFieldCell(std::move(text)) {}

    std::shared_ptr<platform::window::NativeView> fieldEditor(
        const platform::window::NativeView& view) override;

    std::shared_ptr<platform::keyboard::ShortcutKeyEditor> shortcutKeyEditor;
    std::shared_ptr<CustomTextFieldDelegate> delegate;
};

}  // namespace elvo
