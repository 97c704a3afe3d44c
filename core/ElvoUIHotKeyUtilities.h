#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keyboard/HotKey.h"
#include "platform/keyboard/PVKeyMenuEntries.h"
#include "platform/keyboard/ShortcutKeyEditor.h"

namespace elvo {

using platform::keyboard::HotKey;
using platform::keyboard::PVKeyMenuEntries;

// The keys of the menu texts in the "Localizable" table.
namespace hotKeyTextKey {
inline constexpr const char* holdMicrophoneSymbol = "HOLD_MICROPHONE_SYMBOL";  // format, one %@
inline constexpr const char* offKey = "OFF_KEY";
inline constexpr const char* qzeGlobeS = "QZE_GLOBE_S";   // format, one %@
inline constexpr const char* globeSpace = "GLOBE_SPACE";  // format, one %@
inline constexpr const char* functionSpace = "FUNCTION_SPACE";
inline constexpr const char* holdCommandSpace = "HOLD_COMMAND_SPACE";
inline constexpr const char* holdOptionSpace = "HOLD_OPTION_SPACE";
inline constexpr const char* leftCommandTwice = "LEFT_COMMAND_TWICE";
inline constexpr const char* rightCommandTwice = "RIGHT_COMMAND_TWICE";
inline constexpr const char* eitherCommandTwice = "EITHER_COMMAND_TWICE";
inline constexpr const char* customizeKey = "CUSTOMIZE_KEY";
}  // namespace hotKeyTextKey

// Conversions between the keyboard-shortcut menu, the platform's hot-key dictionaries and the key
// combinations its key-recording editor captures, and the menu texts that name them. Stateless
// and never instantiated; nothing here fails: a missing or malformed input gives its fallback.
//
// Two device families: with the new assistant experience (qzeEnabled) the menu offers the
// Command-key presets and names entry 0 after the Globe key; otherwise the Space-key presets, and
// entry 0 is named after the microphone key, or off on a keyboard without one.
class ElvoUIHotKeyUtilities {
  public:
    ElvoUIHotKeyUtilities() = delete;

    // The display text of a hot key's combination ("⌥⌘K"); "" without a dictionary or without
    // three readable parameters. The "enabled" flag is not consulted.
    static std::string getcustomizedHotKeyString(const std::optional<HotKey>& hotKey);
    // A new enabled custom hot key from the combination the editor has just recorded.
    static HotKey getcustomizedHotKeyFromConfigEditor(
        const platform::keyboard::ShortcutKeyEditor& editor);
    // The platform's preset for entries 2 to 7; nothing for every other entry.
    static std::optional<HotKey> getSelectedHotKeyForMenuEntry(PVKeyMenuEntries entry);
    // The menu entry that shows a stored hot key.
    static PVKeyMenuEntries getMenuEntryForSelectedHotKey(const std::optional<HotKey>& hotKey,
                                                          bool qzeEnabled);
    // Entry 5, 6, 7, 0 or 9 for the parameters of a hot key of the new experience.
    static PVKeyMenuEntries getMenuEntryForSelectedHotKeyQZE(std::uint16_t charCode,
                                                             std::uint16_t virtualKey,
                                                             std::uint32_t modifier);
    // Entry 2, 3, 4, 0 or 9 for the parameters of a hot key of the other devices.
    static PVKeyMenuEntries getMenuEntryForSelectedHotKeyElvoX(std::uint16_t charCode,
                                                               std::uint16_t virtualKey,
                                                               std::uint32_t modifier);

    // Localized menu texts.
    static std::string getPVKeyMenuEntryNoneString();
    static std::string getElvoXMenuEntryNoneString();
    static std::string getPVKeyMenuEntryGlobeSString();
    static std::string getPVKeyMenuEntryFunctionSpaceString();
    static std::string getPVKeyMenuEntryHoldCommandSpaceString();
    static std::string getPVKeyMenuEntryHoldOptionSpaceString();
    static std::string getPVKeyMenuEntryLeftCommandTwiceString();
    static std::string getPVKeyMenuEntryRightCommandTwiceString();
    static std::string getPVKeyMenuEntryEitherCommandTwiceString();

    // The symbols the menu texts carry, in text presentation: U+1F310 and U+1F3A4, each followed
    // by U+FE0E.
    static const std::string& globeSymbol();
    static const std::string& microphoneSymbol();
};

}  // namespace elvo
