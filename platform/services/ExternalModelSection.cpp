/*
 * Builds a one-row section whose button appends the section's route to the bound navigation path.
 */
#include "platform/services/ExternalModelSection.h"

#include "platform/ui/Views.h"

namespace platform::services {

ui::Node ExternalModelSection::body() const {
    // Local copies keep the button's action from capturing `this`, since it may run after this
    // struct is gone.
    auto path = navigationPath;
    auto route = detailNavigationIdentifier;
    return ui::Section({ui::LabeledContent(ui::Text("External AI Models"),
                                           ui::Button(ui::Text("Open"),
                                                      [path, route] {
                                                          // Reading the path at press time keeps routes added
                                                          // since body() ran: {"a"} becomes {"a", route}.
                                                          auto routes = path.get();
                                                          routes.push_back(route);
                                                          path.set(std::move(routes));
                                                      })
                                               .accessibilityIdentifier(openButtonIdentifier))})
        .accessibilityIdentifier(detailNavigationIdentifier);
}

}  // namespace platform::services
