#pragma once

#include <string>
#include <vector>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace platform::services {

// The external AI partner library's row of the settings form: it lists the external model
// extensions and, when opened, pushes its detail route onto the navigation path it is bound to.
struct ExternalModelSection {
    static constexpr const char* openButtonIdentifier = "external-model-section-open";

    std::string detailNavigationIdentifier;
    ui::Binding<std::vector<std::string>> navigationPath;

    ui::Node body() const;
};

}  // namespace platform::services
