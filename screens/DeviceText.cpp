/*
 * Wraps one lookup in the shared voice-trigger style with two fallbacks; both go through
 * deviceText, so they differ only when the style has no text.
 */
#include "screens/DeviceText.h"

#include "platform/services/VoiceTriggerStyle.h"

namespace elvo {

std::optional<std::string> deviceText(const std::string& key) {
    return platform::services::VoiceTriggerStyle::shared()->deviceSpecificString(key);
}

std::string deviceTextOrEmpty(const std::string& key) {
    return deviceText(key).value_or(std::string());
}

std::string deviceTextOrKey(const std::string& key) {
    return deviceText(key).value_or(key);
}

}  // namespace elvo
