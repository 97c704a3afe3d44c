#pragma once

#include <cstdint>

namespace platform::services {

// The assistant's spoken-response mode, by raw value; other raw values may arrive and are no mode.
enum class KXUseDeviceSpeakerForTTS : std::int64_t {
    automatic = 1,
    preferSpokenResponses = 2,
    preferSilentResponses = 3,
};

}  // namespace platform::services
