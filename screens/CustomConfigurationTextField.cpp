/*
 * Wraps a native text field for the declarative view tree. The toolkit calls back once to make the
 * field, which is given its cell, look and initial text, and again on updates, which only pass the
 * field to the window delegate for focus.
 */
#include "screens/CustomConfigurationTextField.h"

#include "platform/ui/Views.h"
#include "screens/CustomHotKeyEditor.h"

namespace elvo {

namespace ui = platform::ui;
using platform::window::NativeTextField;

platform::ui::Node CustomConfigurationTextField::body() const {
    // Both closures share this one heap copy, so the text field stored while making is still there
    // on updates, and body can stay const.
    auto shown = std::make_shared<CustomConfigurationTextField>(*this);
    return ui::NativeHost(ui::NativeHostSpec<NativeTextField>{
        .name = "CustomConfigurationTextField",
        .make = [shown](const ui::NativeContext&) { return shown->makeTKView(); },
        .update = [shown](NativeTextField& view,
                          const ui::NativeContext&) { shown->updateTKView(view); },
    });
}

std::shared_ptr<NativeTextField> CustomConfigurationTextField::makeTKView() {
    textField = NativeTextField::make();
    if (fieldEditorDelegate) {
        fieldEditorDelegate->customTextFieldDidLoad(textField);
    }
    auto cell = std::make_shared<CustomHotKeyEditor>();
    // The cell builds its editor from this delegate and returns none without it, so it is set
    // before editing can start.
    cell->delegate = fieldEditorDelegate;
    textField->setCell(cell);
    textField->setPlaceholderString(placeholder);
    // Runs after setCell because the alignment is stored in the cell; set earlier, it would go
    // with the replaced one.
    configureTextField();
    textField->setStringValue(text.get());
    return textField;
}

void CustomConfigurationTextField::updateTKView(NativeTextField& view) {
    if (fieldEditorWindowDelegate) {
        fieldEditorWindowDelegate->makeFirstResponder(
            *this, std::static_pointer_cast<platform::window::NativeView>(view.shared_from_this()));
    }
}

void CustomConfigurationTextField::configureTextField() const {
    textField->isBordered = true;
    textField->isEditable = true;
    textField->isEnabled = true;
    textField->isSelectable = true;
    textField->drawsClearBackground = true;
    textField->isBezeled = true;
    textField->bezelStyle = platform::window::TextFieldBezelStyle::rounded;
    textField->cell()->setAlignment(platform::window::TextAlignment::natural);
    textField->translatesAutoresizingMaskIntoConstraints = false;
    textField->usesSingleLineMode = true;
    textField->fontDescription = "system";
}

}  // namespace elvo
