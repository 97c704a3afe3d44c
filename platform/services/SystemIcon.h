#pragma once

#include <optional>
#include <string>

#include "platform/ui/Node.h"
#include "platform/ui/Views.h"

namespace platform::services {

// A system icon named by a type identifier ("com.ostrel.graphic-icon.intelligence").
struct SystemIcon {
    std::string type;
};

// Draws a system icon; the system loads its artwork asynchronously, so the view shows the icon's
// placeholder until then.
struct SystemIconView {
    SystemIcon icon;
    std::optional<std::string> imageDescriptor = std::nullopt;

    ui::Node body() const {
        return ui::Image::platform("system icon " + icon.type +
                                   (imageDescriptor ? " (" + *imageDescriptor + ")" : ""));
    }
};

}  // namespace platform::services
