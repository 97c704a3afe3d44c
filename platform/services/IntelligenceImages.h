#pragma once

#include "platform/window/NativeImage.h"

namespace platform::services {

// Artwork of the assistant UI library.
struct IntelligenceImages {
    // The large icon of the new assistant experience.
    static window::NativeImage qzeAssistantIconLarge() {
        return {"assistant UI library: new assistant experience icon, large"};
    }
};

}  // namespace platform::services
