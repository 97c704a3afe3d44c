/*
 * Builds a shortcut's display text in two parts joined without a separator: the symbols of the
 * held modifiers, then the name of the key. The key's name comes from a table when the caller has
 * a virtual key code, or from the typed text, which is converted to UTF-16, matched against
 * control characters and otherwise upper-cased. The class holds no state, so calls are independent
 * of each other.
 */
#include "platform/keyboard/KeyNameFormatter.h"

#include <array>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/foundation/Utf16.h"
#include "platform/keyboard/HotKeyConstants.h"

namespace platform::keyboard {

namespace {

// The table's order is the display order, whatever the bit values: Shift with Command (0x120000)
// gives "⇧⌘". Bits without an entry add nothing, so Caps Lock is left out and the left and right
// Command device bits do not double the "⌘".
std::string modifierSymbols(std::uint32_t modifiers) {
    static constexpr std::array<std::pair<std::uint32_t, std::string_view>, 5> symbols = {{
        {modifierFlag::function, "fn"},
        {modifierFlag::control, "\u2303"},  // ⌃
        {modifierFlag::option, "\u2325"},   // ⌥
        {modifierFlag::shift, "\u21E7"},    // ⇧
        {modifierFlag::command, "\u2318"},  // ⌘
    }};
    std::string text;
    for (const auto& [mask, symbol] : symbols) {
        if (modifiers & mask) {
            text += symbol;
        }
    }
    return text;
}

// The keys a menu names by a word or symbol rather than by a typed character, by key code.
constexpr std::pair<std::uint16_t, std::string_view> kVirtualKeyNames[] = {
    {36, "\u21A9"},  // Return ↩
    {48, "\u21E5"},  // Tab ⇥
    {virtualKeySpace, "Space"},
    {51, "\u232B"},  // Delete ⌫
    {53, "\u238B"},  // Escape ⎋
    {virtualKeyRightCommand, "Right \u2318"},
    {virtualKeyCommand, "\u2318"},
    {56, "\u21E7"},  // Shift
    {57, "\u21EA"},  // Caps Lock ⇪
    {58, "\u2325"},  // Option
    {59, "\u2303"},  // Control
    {60, "Right \u21E7"},
    {61, "Right \u2325"},
    {62, "Right \u2303"},
    {63, "fn"},
    {64, "F17"},
    {76, "\u2324"},  // keypad Enter ⌤
    {79, "F18"},
    {80, "F19"},
    {90, "F20"},
    {96, "F5"},
    {97, "F6"},
    {98, "F7"},
    {99, "F3"},
    {100, "F8"},
    {101, "F9"},
    {103, "F11"},
    {105, "F13"},
    {106, "F16"},
    {107, "F14"},
    {109, "F10"},
    {111, "F12"},
    {113, "F15"},
    {114, "Help"},
    {115, "\u2196"},  // Home ↖
    {116, "\u21DE"},  // Page Up ⇞
    {117, "\u2326"},  // Forward Delete ⌦
    {118, "F4"},
    {119, "\u2198"},  // End ↘
    {120, "F2"},
    {121, "\u21DF"},  // Page Down ⇟
    {122, "F1"},
    {123, "\u2190"},  // ←
    {124, "\u2192"},  // →
    {125, "\u2193"},  // ↓
    {126, "\u2191"},  // ↑
};

// Codes missing from the table still get a visible name: 36 gives "↩", while 200 gives "Key 200".
std::string virtualKeyName(std::uint16_t virtualKey) {
    for (const auto& [code, name] : kVirtualKeyNames) {
        if (code == virtualKey) {
            return std::string(name);
        }
    }
    return "Key " + std::to_string(virtualKey);
}

// The name of a typed character: control characters by their key's symbol, letters in upper case.
std::string characterName(std::string_view character) {
    std::u16string units = foundation::utf16::fromUtf8(character);
    // Only a text of exactly one unit can be a named key; a tab followed by a letter skips the
    // switch and is upper-cased as text. Empty text also skips it and gives an empty name, leaving
    // just the modifiers.
    if (units.size() == 1) {
        switch (units[0]) {
            case u' ':
                return "Space";
            case u'\r':
                return "\u21A9";
            case 0x03:
                // The same symbol that key code 76, the keypad Enter, has in the table above, so
                // both ways of naming that key agree.
                return "\u2324";
            case u'\t':
                return "\u21E5";
            case 0x1B:
                return "\u238B";
            case 0x08:
            case 0x7F:
                return "\u232B";
            default:
                break;
        }
    }
    std::u16string upper;
    upper.reserve(units.size() + 1);
    // U16_NEXT advances i itself, by two for a surrogate pair, so the loop header has no
    // increment.
    for (int32_t i = 0, length = static_cast<int32_t>(units.size()); i < length;) {
        UChar32 codePoint;
        U16_NEXT(units.data(), i, length, codePoint);
        // This mapping is one code point to one: "é" becomes "É", but "ß" stays "ß" because its
        // upper-case form "SS" needs two.
        UChar32 mapped = u_toupper(codePoint);
        UChar buffer[U16_MAX_LENGTH];
        int32_t written = 0;
        // Writes one or two units without a bounds check; U16_MAX_LENGTH is room for either, and
        // written must start at zero for every character.
        U16_APPEND_UNSAFE(buffer, written, mapped);
        upper.append(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(written));
    }
    return foundation::utf16::toUtf8(upper);
}

}  // namespace

std::string KeyNameFormatter::string(std::string_view characterCode, std::uint32_t modifiers) {
    return modifierSymbols(modifiers) + characterName(characterCode);
}

std::string KeyNameFormatter::string(std::uint16_t virtualKey, std::uint32_t modifiers) {
    return modifierSymbols(modifiers) + virtualKeyName(virtualKey);
}

}  // namespace platform::keyboard
