#pragma once

#include <cstdint>

namespace platform::keyboard {

// What the device offers for keyboard shortcuts: the keyboard's microphone (dictation) key and
// Globe key, and whether the device runs the new assistant experience, whose shortcuts are the
// Command-key ones.
class KeyboardCapabilities {
  public:
    virtual ~KeyboardCapabilities() = default;

    virtual bool isMicrophoneKeyAvailable() const = 0;
    // Non-zero when the keyboard has a Globe key.
    virtual std::int64_t globeKeyAvailability() const = 0;
    virtual bool deviceSupportsQZE() const = 0;
};

// The current platform's answers.
bool deviceSupportsQZE();
std::int64_t globeKeyAvailability();

struct AssistantUtilities {
    static bool isMicrophoneKeyAvailable();
};

}  // namespace platform::keyboard
