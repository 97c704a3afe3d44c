#pragma once

#include <memory>
#include <string>

#include "core/CustomTextFieldDelegate.h"
#include "core/CustomTextFieldWindowDelegate.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"
#include "platform/window/NativeTextField.h"

namespace elvo {

// The native text field of the custom shortcut field, fitted with the key-recording cell.
//
// The toolkit makes the text field once per placement and shows that one; the field-editor
// delegate hears of exactly that text field (so the click-outside monitor it installs watches the
// field on screen), before the cell is installed. Every update asks the window delegate to focus
// the field; nothing else is updated, the string value included.
struct CustomConfigurationTextField {
    platform::ui::Binding<std::string> text = platform::ui::Binding<std::string>::constant("");
    std::string placeholder;
    std::shared_ptr<CustomTextFieldDelegate> fieldEditorDelegate;
    std::shared_ptr<CustomTextFieldWindowDelegate> fieldEditorWindowDelegate;
    // The text field on screen, once the toolkit has made it.
    std::shared_ptr<platform::window::NativeTextField> textField = nullptr;

    platform::ui::Node body() const;

    std::shared_ptr<platform::window::NativeTextField> makeTKView();
    void updateTKView(platform::window::NativeTextField& view);
    void configureTextField() const;
};

}  // namespace elvo
