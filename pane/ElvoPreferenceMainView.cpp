#include "pane/ElvoPreferenceMainView.h"

#include "pane/MainPreferencesView.h"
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
    return ui::Node(
               ui::NavigationStack(ui::bind(model, &PreferencesViewModel::navigationPath),
                                   ui::Form{MainPreferencesView(model, bvAvailabilityProvider)}
                                       .sectionActions(ui::HelpButton(
                                           helpAnchor, platform::services::systemHelpBook))
                                       .formStyle(ui::FormStyle::grouped)
                                       .navigationDestination([model](const std::string& route) {
                                           return destination(route, model);
                                       })))
        .observing(model);
}

ui::Node ElvoPreferenceMainView::destination(const std::string&, const ViewModel&) {
    return ui::Empty();
}

}  // namespace elvo
