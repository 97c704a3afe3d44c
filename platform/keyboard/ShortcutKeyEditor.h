#pragma once

#include <cstdint>
#include <string>

namespace platform::keyboard {

// The platform's key-recording field editor: while a text field is edited with it, it captures
// the next key combination instead of text. The recorded combination is what it reports as done.
class ShortcutKeyEditor {
  public:
    virtual ~ShortcutKeyEditor() = default;

    // The text the recorded key types (UTF-8), empty for a key that types nothing.
    const std::string& characters() const { return characters_; }
    // The recorded key's number and the modifier flags held with it.
    std::int64_t keyCode() const { return keyCode_; }
    std::uint64_t modifierFlags() const { return modifierFlags_; }

    // Captures a key combination, as a key press on the device's keyboard does.
    void record(std::string characters, std::int64_t keyCode, std::uint64_t modifierFlags) {
        characters_ = std::move(characters);
        keyCode_ = keyCode;
        modifierFlags_ = modifierFlags;
    }

  private:
    std::string characters_;
    std::int64_t keyCode_ = 0;
    std::uint64_t modifierFlags_ = 0;
};

}  // namespace platform::keyboard
