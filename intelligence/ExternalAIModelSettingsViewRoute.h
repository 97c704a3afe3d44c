#pragma once

namespace elvo {

// The route under which the pane's navigation stack shows the settings page of an external AI
// model extension: deep links and the external AI section push it, the root view compares
// pushed routes with it.
struct ExternalAIModelSettingsViewRoute {
    static constexpr const char* navigationID = "ExternalAIModelSettingsView";
};

}  // namespace elvo
