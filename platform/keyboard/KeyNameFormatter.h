#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::keyboard {

// Names a key combination as the platform's menus show it: the held modifiers as symbols in the
// order fn, Control, Option, Shift, Command, then the key ("⌥⌘K", "⌃Space", "⇧F5").
class KeyNameFormatter {
  public:
    KeyNameFormatter() = delete;

    // A key by the text it types (UTF-8; normally one character).
    static std::string string(std::string_view characterCode, std::uint32_t modifiers);
    // A key by its virtual key code, for keys that type nothing.
    static std::string string(std::uint16_t virtualKey, std::uint32_t modifiers);
};

}  // namespace platform::keyboard
