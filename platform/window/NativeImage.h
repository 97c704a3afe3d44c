#pragma once

#include <string>

namespace platform::window {

// An image a platform service or library produced (an application's icon, a library's artwork).
// The toolkit draws nothing, so an image is what it shows: its description.
struct NativeImage {
    std::string description;

    bool operator==(const NativeImage&) const = default;
};

}  // namespace platform::window
