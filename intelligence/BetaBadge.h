#pragma once

#include "platform/ui/Node.h"

namespace elvo {

// The small "BETA" capsule over the intelligence icon: white on black in the light appearance,
// black on white in the dark one, centred at (21, 27) in its container.
struct BetaBadge {
    static constexpr const char* text = "BETA";

    platform::ui::Node body() const;
};

}  // namespace elvo
