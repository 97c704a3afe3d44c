/*
 * Shows a section whose rows depend on the status published by a waitlist model that the view
 * state holds. The model is observed, so a fetched status rebuilds the section, while a task
 * attached to the section keeps the model listening for availability changes.
 */
#include "intelligence/VNXSettingsView.h"

#include <memory>

#include "intelligence/VNXWaitlistViewModel.h"
#include "platform/ui/Views.h"
#include "screens/DeviceText.h"

namespace elvo {

namespace ui = platform::ui;
using Model = std::shared_ptr<VNXWaitlistViewModel>;

ui::Node VNXSettingsView::accessRequestedRow() {
    return ui::HStack(
        {ui::LabeledContent(ui::Text(deviceTextOrKey("VNX_FEATURE_LABEL_IMAGE_CREATION")),
                            ui::Text(deviceTextOrKey("VNX_FEATURE_LABEL_ACCESS_REQUESTED")))});
}

ui::Node VNXSettingsView::body() const {
    return ui::WithState<Model>(
        [] { return VNXWaitlistViewModel::create(); },
        [](ui::Binding<Model> state) {
            auto model = state.get();
            std::vector<ui::Node> content;
            // The status is optional and an empty one equals no value, so nothing is shown before
            // the first successful fetch.
            if (model->waitlistStatus.get() == VNXWaitlistViewModel::WaitlistStatus::joined) {
                content.push_back(accessRequestedRow());
                content.push_back(ui::Text(deviceTextOrKey("VNX_FEATURE_SUBTITLE_ACCESS_REQUESTED"))
                                      .foregroundStyle(ui::Color::secondary())
                                      .font(ui::Font::subheadline()));
            }
            // The section is returned even with no rows, because the task and the observer that
            // could bring the rows in hang on it.
            return ui::Section(std::move(content))
                .task(
                    [model](const std::shared_ptr<ui::TaskHandle>& task) {
                        // No completion is needed here; the cancellation taken from the task ties
                        // the monitoring to the task's life.
                        model->monitorVNXAvailabilityChanges(nullptr, ui::cancellationOf(task));
                    },
                    ui::TaskPriority::userInitiated)
                .observing(model);
        });
}

}  // namespace elvo
