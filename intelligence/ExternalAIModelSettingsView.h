#pragma once

#include <map>
#include <string>

#include "intelligence/ExternalAIModelSettingsViewRoute.h"
#include "platform/ui/Node.h"

namespace elvo {

// The settings page of an external AI model extension: the partner library's settings panel,
// built from the parameters of the request that opened the page.
struct ExternalAIModelSettingsView {
    // The page's route on the root view's navigation path.
    static constexpr const char* navigationID = ExternalAIModelSettingsViewRoute::navigationID;

    std::map<std::string, std::string> pathParams;

    platform::ui::Node body() const;
};

}  // namespace elvo
