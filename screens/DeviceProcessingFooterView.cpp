/*
 * Renders the view model's optional footer text in the secondary style.
 */
#include "screens/DeviceProcessingFooterView.h"

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node DeviceProcessingFooterView::body() const {
    const auto& model = preferencesViewModel;
    auto text = model->deviceProcessingFooterText.get();
    if (!text) {
        // The empty node observes the model too, so a text that arrives later can bring the footer
        // up.
        return ui::Node(ui::Empty()).observing(model);
    }
    return ui::Text(*text)
        .foregroundStyle(ui::Color::secondary())
        .font(ui::Font::subheadline())
        .observing(model);
}

}  // namespace elvo
