/*
 * Places the assistant's switch with a window accessor behind it, and bridges that accessor to the
 * coordinator through a hand-made binding.
 */
#include "screens/EnableElvoSectionView.h"

#include "platform/ui/Views.h"
#include "screens/ElvoUserEnabledToggle.h"
#include "screens/WindowAccesor.h"

namespace elvo {

namespace ui = platform::ui;
using platform::window::NativeWindow;

platform::ui::Node EnableElvoSectionView::body() const {
    const auto& model = preferencesViewModel;
    auto coordinator = ui::unwrap(ui::bind(model, &PreferencesViewModel::preferencesCoordinator));
    // The check comes before the binding is made, as both of its closures reach through the
    // coordinator without a test.
    if (!coordinator) {
        return ui::Node(ui::Empty()).observing(model);
    }
    // Writes reach the coordinator the view model references.
    ui::Binding<std::shared_ptr<NativeWindow>> mainWindow(
        [coordinator = *coordinator] { return coordinator.get()->mainWindow.get(); },
        [coordinator = *coordinator](std::shared_ptr<NativeWindow> window) {
            coordinator.get()->mainWindow.set(std::move(window));
        });
    // In the background the accessor is placed together with the switch but does not affect the
    // row's size.
    return ui::Node(ElvoUserEnabledToggle{model})
        .background(WindowAccesor{mainWindow}, ui::Alignment::center)
        .observing(model);
}

}  // namespace elvo
