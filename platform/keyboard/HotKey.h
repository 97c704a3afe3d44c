#pragma once

#include <cstdint>
#include <string_view>

#include "platform/foundation/PropertyList.h"

namespace platform::keyboard {

// One keyboard shortcut as the platform stores it:
//   {"enabled": true, "value": {"parameters": [character, virtual key, modifiers], "type": ...}}
// The character and the virtual key are UTF-16 / key-code numbers of 16 bits (0xFFFF = none), the
// modifiers the platform's modifier flags. A dictionary whose "enabled" is not true stands for no
// shortcut.
using HotKey = plist::Dictionary;

// The keys of a hot-key dictionary.
namespace hotKeyKey {
inline constexpr const char* enabled = "enabled";
inline constexpr const char* value = "value";
inline constexpr const char* parameters = "parameters";
inline constexpr const char* type = "type";
}  // namespace hotKeyKey

// An enabled hot key of the given type; the numbers are stored unsigned.
HotKey makeHotKey(std::uint16_t character, std::uint16_t virtualKey, std::uint64_t modifiers,
                  std::string_view type);

}  // namespace platform::keyboard
