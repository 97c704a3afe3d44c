#pragma once

#include "platform/window/NativeImage.h"

namespace platform::services {

// Artwork of the assistant UI library.
struct IntelligenceImages {
    // The large icon of the new assistant experience.
    static window::NativeImage qzeAssistantIconLarge() {
        return {"assistant UI library: new assistant experience icon, large"};
    }
    // The intelligence icon with a beta badge drawn in, for the dark or the light appearance.
    static window::NativeImage intelligenceIconWithBetaBadge(bool darkMode) {
        return {darkMode ? "assistant UI library: intelligence icon with beta badge, dark"
                         : "assistant UI library: intelligence icon with beta badge, light"};
    }
};

}  // namespace platform::services
