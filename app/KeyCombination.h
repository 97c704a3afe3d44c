#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace elvo::host {

// A key press as the device's keyboard reports it: the text the key types, its key code and the
// modifier flags held with it.
struct KeyCombination {
    std::string characters;
    std::int64_t keyCode = 0;
    std::uint64_t modifierFlags = 0;
};

// The Escape key's code.
inline constexpr std::int64_t escapeKeyCode = 53;

struct KeyCombinationParse {
    std::optional<KeyCombination> keys;
    std::string error;
};

// Reads "cmd+shift+k", "ctrl+option+space", "fn+f5": modifiers (cmd, shift, option or opt or
// alt, ctrl or control, fn), each at most once, then one key (a letter, a digit, space, return,
// tab, escape, delete or f1 to f12), joined by "+", in any letter case.
KeyCombinationParse parseKeyCombination(std::string_view text);

}  // namespace elvo::host
