/*
 * Builds a button whose press only raises a view-model flag. The sheet hangs on a binding to that
 * same flag, and the picker receives the binding too, so lowering it there closes the sheet.
 */
#include "screens/SelectVoiceButton.h"

#include "platform/ui/Views.h"
#include "screens/PresentedValueBinding.h"
#include "screens/VoicePickerView.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node SelectVoiceButton::body() const {
    auto model = preferencesViewModel;
    // False stands in while there is no enabled state.
    auto enabled = pairOr(model->elvoUserEnabled.get(), false);
    auto presented = ui::bind(model, &PreferencesViewModel::showVoiceSheet);
    return ui::Button(ui::Text::localized("ELVO_VOICE_BUTTON"),
                      [model] { model->showVoiceSheet.set(true); })
        .disabled(!enabled->committedValue())
        .sheet(presented,
               [model, presented] { return ui::Node(VoicePickerView(model, presented)); })
        .observing(model);
}

}  // namespace elvo
