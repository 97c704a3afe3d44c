/*
 * Names each spoken-response mode by its string-table key, and makes describe() log that key
 * rather than the translated text.
 */
#include "core/KXUseDeviceSpeakerForTTSDescription.h"

#include "core/Describe.h"

namespace elvo {

using platform::services::KXUseDeviceSpeakerForTTS;

std::string description(KXUseDeviceSpeakerForTTS mode) {
    switch (mode) {
        case KXUseDeviceSpeakerForTTS::automatic:
            return "VOICE_FEEDBACK_AUTOMATIC";
        case KXUseDeviceSpeakerForTTS::preferSpokenResponses:
            return "VOICE_FEEDBACK_PREFER_SPOKEN_RESPONSES";
        case KXUseDeviceSpeakerForTTS::preferSilentResponses:
            return "VOICE_FEEDBACK_PREFER_SILENT_RESPONSES";
    }
    // Reached by raw values outside the three modes, which an enumeration variable can still hold.
    return "";
}

std::string describe(KXUseDeviceSpeakerForTTS value) {
    return description(value);
}

}  // namespace elvo
