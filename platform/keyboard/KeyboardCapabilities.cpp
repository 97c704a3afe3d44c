/*
 * Answers the keyboard queries by forwarding each one to the current platform's
 * KeyboardCapabilities service, looked up again on every call, so nothing is cached here.
 */
#include "platform/keyboard/KeyboardCapabilities.h"

#include "platform/Platform.h"

namespace platform::keyboard {

bool deviceSupportsQZE() {
    return service<KeyboardCapabilities>()->deviceSupportsQZE();
}

std::int64_t globeKeyAvailability() {
    return service<KeyboardCapabilities>()->globeKeyAvailability();
}

bool AssistantUtilities::isMicrophoneKeyAvailable() {
    return service<KeyboardCapabilities>()->isMicrophoneKeyAvailable();
}

}  // namespace platform::keyboard
