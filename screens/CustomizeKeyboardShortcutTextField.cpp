/*
 * Wraps the recording field in view state and ties it to the live coordinator.
 */
#include "screens/CustomizeKeyboardShortcutTextField.h"

#include "platform/foundation/StringTable.h"
#include "platform/ui/Views.h"
#include "screens/CustomConfigurationTextField.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node CustomizeKeyboardShortcutTextField::body() const {
    const auto& model = preferencesViewModel;
    auto coordinator = model->preferencesCoordinator.lock();
    if (!coordinator) {
        return ui::Empty();
    }
    auto placeholder = platform::foundation::localized("KEYBOARD_SHORTCUT_PLACEHOLDER_TEXT");
    // placeholderText seeds the field's text state, while the prompt is the localised string
    // above. The closures capture copies, so they do not depend on this view value.
    return ui::WithState<std::string>(
        [initial = placeholderText] { return initial; },
        [model, coordinator, placeholder](ui::Binding<std::string> text) {
            return ui::Node(CustomConfigurationTextField{text, placeholder, model, coordinator});
        });
}

}  // namespace elvo
