/*
 * Passes through two checks, first the coordinator and then its controller host, before it frames
 * the host and hooks up the start of training.
 */
#include "screens/ElvoTrainingView.h"

#include "platform/ui/Views.h"
#include "screens/BVEnabled.h"

namespace elvo {

namespace ui = platform::ui;

platform::window::Size ElvoTrainingView::sheetSize(bool bvEnabled) {
    return bvEnabled ? platform::window::Size{480, 600} : platform::window::Size{520, 520};
}

platform::ui::Node ElvoTrainingView::body() const {
    const auto& model = preferencesViewModel;
    auto coordinator = model->preferencesCoordinator.lock();
    if (!coordinator) {
        // Both early returns keep observing the model, so a later change can still bring the
        // content up.
        return ui::Node(ui::Empty()).observing(model);
    }
    auto host = coordinator->elvoTrainingViewControllerRepresentation.get();
    if (!host) {
        return ui::Node(ui::Empty()).observing(model);
    }
    // Training starts from onAppear and not from body(), because body() may run again on each
    // model change and would start it anew.
    const auto size = sheetSize(bvEnabled(bvAvailabilityProvider));
    // The action holds the coordinator for as long as the sheet shows.
    return ui::Node(*host)
        .frame(ui::Frame{.width = size.width, .height = size.height})
        .onAppear([coordinator] { coordinator->startTraining(); })
        .observing(model);
}

}  // namespace elvo
