#pragma once

#include <cstdint>
#include <string_view>

// The platform's hot-key values: the numbers its presets are made of and that the pane compares
// stored shortcuts with. Every such number lives here.
namespace platform::keyboard {

// "No character" and "no virtual key" in a hot key's parameters.
inline constexpr std::uint16_t noCharacter = 0xFFFF;
inline constexpr std::uint16_t noVirtualKey = 0xFFFF;

// The character of every preset: the presets name no character and are told apart by key and
// modifiers.
inline constexpr std::uint16_t hotKeyCharCode = noCharacter;

// Virtual key codes of the built-in keyboard.
inline constexpr std::uint16_t virtualKeySpace = 49;
inline constexpr std::uint16_t virtualKeyCommand = 55;
inline constexpr std::uint16_t virtualKeyRightCommand = 54;

// Modifier flags: the device-independent masks, and the device bits that tell the left Command
// key from the right one.
namespace modifierFlag {
inline constexpr std::uint32_t capsLock = 1u << 16;
inline constexpr std::uint32_t shift = 1u << 17;
inline constexpr std::uint32_t control = 1u << 18;
inline constexpr std::uint32_t option = 1u << 19;
inline constexpr std::uint32_t command = 1u << 20;
inline constexpr std::uint32_t function = 1u << 23;
inline constexpr std::uint32_t leftCommandKey = 0x08;
inline constexpr std::uint32_t rightCommandKey = 0x10;
}  // namespace modifierFlag

// The modifiers of the six presets.
inline constexpr std::uint32_t hotKeyModifierHoldCommandSpace = modifierFlag::command;
inline constexpr std::uint32_t hotKeyModifierHoldOptionSpace = modifierFlag::option;
inline constexpr std::uint32_t hotKeyModifierFunctionSpace = modifierFlag::function;
inline constexpr std::uint32_t hotKeyModifierLeftCommand =
    modifierFlag::command | modifierFlag::leftCommandKey;
inline constexpr std::uint32_t hotKeyModifierRightCommand =
    modifierFlag::command | modifierFlag::rightCommandKey;
inline constexpr std::uint32_t hotKeyModifierEitherCommand =
    modifierFlag::command | modifierFlag::leftCommandKey | modifierFlag::rightCommandKey;

// The "type" of a hot key: the new assistant experience's shortcuts, and every other device's.
inline constexpr std::string_view keyboardShortcutTypeQZE = "qze";
inline constexpr std::string_view keyboardShortcutTypeStandard = "standard";

}  // namespace platform::keyboard
