/*
 * Builds the pane's navigation stack around the main form and resolves pushed routes to pages. The
 * view model is created through the state wrapper and then handed to the content, which observes
 * it, and to the destination callback, so the form and a pushed page share one navigation path.
 * Popping a page edits that same path.
 */
#include "pane/ElvoPreferenceMainView.h"

#include "intelligence/ExternalAIModelSettingsView.h"
#include "intelligence/TipsManager.h"
#include "pane/MainPreferencesView.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/services/HelpViewer.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;
using ViewModel = std::shared_ptr<PreferencesViewModel>;

ui::Node ElvoPreferenceMainView::body() const {
    return ui::WithState<ViewModel>(
        preferencesViewModel,
        [self = *this](ui::Binding<ViewModel> model) { return self.content(model.get()); });
}

ui::Node ElvoPreferenceMainView::content(const ViewModel& model) const {
    auto form = ui::Form{MainPreferencesView(model, TipsManager::shared(), bvAvailabilityProvider)}
                    .sectionActions(ui::HelpButton(helpAnchor, platform::services::systemHelpBook))
                    .formStyle(ui::FormStyle::grouped)
                    .task([](const auto&) { configureTipsTask(); }, ui::TaskPriority::userInitiated)
                    .navigationDestination(
                        [model](const std::string& route) { return destination(route, model); });
    return ui::Node(
               ui::NavigationStack(ui::bind(model, &PreferencesViewModel::navigationPath), form))
        .observing(model);
}

void ElvoPreferenceMainView::configureTipsTask() {
    if (BVAvailabilityProvider::deviceEligibleForBV()) {
        TipsManager::shared()->configureTips();
    }
}

ui::Node ElvoPreferenceMainView::destination(const std::string& route, const ViewModel& model) {
    if (route != ExternalAIModelSettingsView::navigationID) {
        return ui::Empty();
    }
    // The partner page leaves by taking its route off the path.
    std::function<void()> pop = [model] {
        // The path is edited as a copy and written back through set. The empty check matters:
        // pop_back on an empty vector is undefined, and the path may have been cleared before the
        // page asks to leave.
        auto path = model->navigationPath.get();
        if (!path.empty()) {
            path.pop_back();
            model->navigationPath.set(std::move(path));
        }
    };
    return ui::Node(ExternalAIModelSettingsView{model->navigationPathParams.get()})
        .environment(platform::host::paneDismissAction, std::move(pop));
}

}  // namespace elvo
