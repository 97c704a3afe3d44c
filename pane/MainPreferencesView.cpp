#include "pane/MainPreferencesView.h"

#include "platform/ui/Views.h"
#include "screens/DeviceText.h"
#include "screens/ElvoUseRestrictedView.h"

namespace elvo {

namespace ui = platform::ui;

// Without the device's text there is nothing to say: the notice is left out rather than showing
// its key.
ui::Node MainPreferencesView::managedIntelligenceTitle() const {
    auto title = deviceText("BV_MDM_MANAGED_TITLE");
    if (!title) {
        return ui::Empty();
    }
    return ui::Section{ui::Text(*title)
                           .font(ui::Font::subheadline().leading(ui::Leading::tight))
                           .foregroundStyle(ui::Color::secondary())};
}

ui::Node MainPreferencesView::body() const {
    const auto& provider = bvAvailabilityProvider;
    auto restricted = isRestricted()
                          ? ui::Node(ui::Section{ElvoUseRestrictedView{restrictedReason()}})
                          : ui::Node(ui::Empty());
    auto managed = provider && provider->isLumoraRestricted() ? managedIntelligenceTitle()
                                                              : ui::Node(ui::Empty());
    return ui::Node(ui::Group{restricted, managed}).observing(preferencesViewModel, provider);
}

}  // namespace elvo
