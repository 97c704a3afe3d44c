/*
 * Renders the path parameters as one form section, a labelled row per entry in key order, followed
 * by a Done button.
 */
#include "platform/services/PartnerSettingsPanel.h"

#include <vector>

#include "platform/host/PaneEnvironment.h"
#include "platform/ui/Views.h"

namespace platform::services {

ui::Node PartnerSettingsPanel::body() const {
    // A copy, so that the closure does not depend on this panel still existing when it runs.
    auto params = pathParams;
    return ui::WithEnvironment([params](const ui::Environment& environment) {
        std::vector<ui::Node> rows;
        // Parameters are the request's data, shown as they came.
        for (const auto& [name, value] : params) {
            rows.push_back(ui::LabeledContent(ui::Text(name), ui::Text(value)));
        }
        // Looked up while the rows are built; when the action is empty, pressing Done does
        // nothing.
        auto dismiss = environment[host::paneDismissAction];
        rows.push_back(ui::Button(ui::Text("Done"), [dismiss] {
                           if (dismiss) {
                               dismiss();
                           }
                       }).accessibilityIdentifier(doneButtonIdentifier));
        return ui::Node(ui::Form({ui::Section(std::move(rows))}));
    });
}

}  // namespace platform::services
