#pragma once

#include "platform/services/Tips.h"
#include "platform/ui/Node.h"

namespace platform::services {

// The tips framework's inline banner: the tip's image beside its title and message, as the
// framework words them. Identified by the tip's identifier.
struct TipBanner {
    AnyTipDefinition tip;

    ui::Node body() const;
};

}  // namespace platform::services
