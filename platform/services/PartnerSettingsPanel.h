#pragma once

#include <map>
#include <string>

#include "platform/ui/Node.h"

namespace platform::services {

// The external AI partner library's settings page for one model extension, built from the path
// parameters of the request that opened it. Its Done button calls the environment's
// pane-dismiss action, when the page was given one.
struct PartnerSettingsPanel {
    static constexpr const char* doneButtonIdentifier = "partner-settings-done";

    std::map<std::string, std::string> pathParams;

    ui::Node body() const;
};

}  // namespace platform::services
