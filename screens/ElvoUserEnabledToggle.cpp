#include "screens/ElvoUserEnabledToggle.h"

#include "platform/foundation/StringTable.h"
#include "platform/ui/Views.h"
#include "screens/PresentedValueBinding.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node ElvoUserEnabledToggle::body() const {
    const auto& model = preferencesViewModel;
    auto pair = ui::unwrap(ui::bind(model, &PreferencesViewModel::elvoUserEnabled));
    if (!pair || !model->elvoUserEnabled.get()) {
        return ui::Node(ui::Empty()).observing(model);
    }
    // The title is looked up now, for the locale of this render.
    return ui::Toggle(ui::Text(platform::foundation::localized("ELVO_TITLE")),
                      userPresentedValue(*pair).animation())
        .observing(model);
}

}  // namespace elvo
