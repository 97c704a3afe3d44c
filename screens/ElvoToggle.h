#pragma once

#include <string>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// The pane's on/off row: a switch with a one-line label, an optional line under it, a padding
// on the top, bottom and trailing edges, and an enabled state. Both texts come already
// localised and are shown as they are. It writes nothing but the binding.
struct ElvoToggle {
    platform::ui::Binding<bool> isToggleOn;
    std::string label;
    bool isEnabled;
    bool showDetails;
    std::string detailedDescription;
    double padding = 0;

    platform::ui::Node body() const;
};

}  // namespace elvo
