#pragma once

#include <string>

#include "platform/services/KXUseDeviceSpeakerForTTS.h"

namespace elvo {

// The key of a spoken-response mode's text in the "Localizable" table; "" for a raw value that is
// no mode.
std::string description(platform::services::KXUseDeviceSpeakerForTTS mode);

}  // namespace elvo
