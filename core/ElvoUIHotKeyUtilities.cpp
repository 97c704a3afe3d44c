/*
 * Translates between stored hot-key dictionaries, menu entries and recorded key combinations, and
 * supplies the menu's texts. Dictionaries are read along one path: readParameters() extracts
 * character, virtual key and modifiers, and both the display text and the menu entry work from its
 * result. New dictionaries come either from a platform preset or from the editor's recording.
 * Nothing is kept between calls except the two symbol strings, but several answers depend on what
 * the device's keyboard supports.
 */
#include "core/ElvoUIHotKeyUtilities.h"

#include <cmath>
#include <limits>

#include "platform/foundation/StringTable.h"
#include "platform/foundation/Utf16.h"
#include "platform/keyboard/HotKeyConstants.h"
#include "platform/keyboard/HotKeyPresets.h"
#include "platform/keyboard/KeyNameFormatter.h"
#include "platform/keyboard/KeyboardCapabilities.h"

namespace elvo {

namespace keyboard = platform::keyboard;
namespace plist = platform::plist;
namespace utf16 = platform::foundation::utf16;
// The menu texts come from the "Localizable" table of the extension's bundle; a missing key
// yields the key itself.
using platform::foundation::localized;
using platform::foundation::localizedFormat;

namespace {

// One combination, already narrowed to the widths that the menu comparisons and the key-name
// formatter are given.
struct Parameters {
    std::uint16_t character;
    std::uint16_t virtualKey;
    std::uint32_t modifiers;  // the low 32 bits, which are what the menu compares
};

// A parameter by its signed integer value, as the platform reads a number: an unsigned integer
// beyond the signed range wraps, a real is cut toward zero (and held within the signed range).
std::optional<std::int64_t> signedValue(const plist::Value& value) {
    if (auto v = std::get_if<std::int64_t>(&value.storage())) {
        return *v;
    }
    if (auto v = std::get_if<std::uint64_t>(&value.storage())) {
        // The largest unsigned value, 18446744073709551615, becomes -1 here; readParameters() then
        // narrows it to 65535 for a character or virtual key.
        return static_cast<std::int64_t>(*v);
    }
    if (auto v = std::get_if<double>(&value.storage())) {
        if (std::isnan(*v)) {
            return 0;
        }
        // The lower limit, -2^63, is exact as a double, while the upper limit 2^63-1 is not. The
        // upper test therefore uses -lowest, which is exactly 2^63. Both tests must precede the
        // cast, because converting a real outside the integer's range is undefined. Within the
        // range, -2.7 gives -2.
        constexpr double lowest = static_cast<double>(std::numeric_limits<std::int64_t>::min());
        if (*v <= lowest) {
            return std::numeric_limits<std::int64_t>::min();
        }
        if (*v >= -lowest) {
            return std::numeric_limits<std::int64_t>::max();
        }
        return static_cast<std::int64_t>(*v);
    }
    // Any other kind of value is no number, and readParameters() then rejects the whole list.
    return std::nullopt;
}

// "value"/"parameters": at least three numbers; further entries are not read. A list whose first
// three entries are not all numbers is no list of parameters.
std::optional<Parameters> readParameters(const HotKey& hotKey) {
    auto value = hotKey.find(keyboard::hotKeyKey::value);
    if (value == hotKey.end()) {
        return std::nullopt;
    }
    const plist::Value* parameters = value->second.find(keyboard::hotKeyKey::parameters);
    const plist::Array* list = parameters ? parameters->array() : nullptr;
    // The size test must come before the three index accesses below it.
    if (!list || list->size() < 3) {
        return std::nullopt;
    }
    auto character = signedValue((*list)[0]);
    auto virtualKey = signedValue((*list)[1]);
    auto modifiers = signedValue((*list)[2]);
    if (!character || !virtualKey || !modifiers) {
        return std::nullopt;
    }
    // Narrowing keeps the low bits and reports nothing. A modifier value of 4296015872
    // (0x100100000) becomes 1048576 (0x100000), and a character of -1 becomes 65535.
    return Parameters{static_cast<std::uint16_t>(*character),
                      static_cast<std::uint16_t>(*virtualKey),
                      static_cast<std::uint32_t>(*modifiers)};
}

// "enabled" is true: a Boolean true, or the number 1 that the platform stores for it.
bool isEnabled(const HotKey& hotKey) {
    auto enabled = hotKey.find(keyboard::hotKeyKey::enabled);
    if (enabled == hotKey.end()) {
        return false;
    }
    // A Boolean decides by itself, so false never reaches the numeric test. For other values just
    // 1 counts as enabled; 2 does not, and a missing flag was already treated as disabled above.
    if (auto flag = enabled->second.boolean()) {
        return *flag;
    }
    return enabled->second.real() == 1.0;
}

}  // namespace

const std::string& ElvoUIHotKeyUtilities::globeSymbol() {
    // Built once on the first call, so the returned reference stays valid after the call and
    // repeated menu texts convert nothing again.
    static const std::string symbol = utf16::toUtf8(u"\U0001F310\uFE0E");  // D83C DF10 FE0E
    return symbol;
}

const std::string& ElvoUIHotKeyUtilities::microphoneSymbol() {
    static const std::string symbol = utf16::toUtf8(u"\U0001F3A4\uFE0E");  // D83C DFA4 FE0E
    return symbol;
}

std::string ElvoUIHotKeyUtilities::getcustomizedHotKeyString(const std::optional<HotKey>& hotKey) {
    auto parameters = hotKey ? readParameters(*hotKey) : std::nullopt;
    if (!parameters) {
        return "";
    }
    // The character takes precedence over the virtual key when both are present. It is a single
    // UTF-16 unit: 107 becomes "k", which the formatter receives together with the modifiers.
    if (parameters->character != keyboard::noCharacter) {
        std::u16string character(1, static_cast<char16_t>(parameters->character));
        return keyboard::KeyNameFormatter::string(utf16::toUtf8(character), parameters->modifiers);
    }
    // A key without a character is named by its key code through the formatter's other overload.
    // When both fields hold their "none" values there is nothing to name, and the text stays
    // empty.
    if (parameters->virtualKey != keyboard::noVirtualKey) {
        return keyboard::KeyNameFormatter::string(parameters->virtualKey, parameters->modifiers);
    }
    return "";
}

// Builds the dictionary in the same terms readParameters() reads back. Just the first UTF-16 unit
// of the typed text is kept, as the character parameter is 16 bits wide.
HotKey ElvoUIHotKeyUtilities::getcustomizedHotKeyFromConfigEditor(
    const keyboard::ShortcutKeyEditor& editor) {
    // A key that types nothing records no character.
    std::uint16_t character = utf16::firstUnit(editor.characters()).value_or(keyboard::noCharacter);
    auto virtualKey = static_cast<std::uint16_t>(editor.keyCode());
    // The shortcut type follows the device at the time of recording, not any earlier stored hot
    // key.
    auto type = keyboard::deviceSupportsQZE() ? keyboard::keyboardShortcutTypeQZE
                                              : keyboard::keyboardShortcutTypeStandard;
    return keyboard::makeHotKey(character, virtualKey, editor.modifierFlags(), type);
}

// The device family is not checked: Space-key and Command-key presets are both returned on either
// kind of keyboard. Entries such as none and customShortcut have no preset, so callers must handle
// the empty result.
std::optional<HotKey> ElvoUIHotKeyUtilities::getSelectedHotKeyForMenuEntry(PVKeyMenuEntries entry) {
    using Presets = keyboard::HotKeyPresets;
    switch (entry) {
        case PVKeyMenuEntries::holdCommandSpace:
            return Presets::holdCommandSpace();
        case PVKeyMenuEntries::holdOptionSpace:
            return Presets::holdOptionSpace();
        case PVKeyMenuEntries::functionSpace:
            return Presets::functionSpace();
        case PVKeyMenuEntries::leftCommandTwice:
            return Presets::leftCommandTwice();
        case PVKeyMenuEntries::rightCommandTwice:
            return Presets::rightCommandTwice();
        case PVKeyMenuEntries::eitherCommandTwice:
            return Presets::eitherCommandTwice();
        default:
            return std::nullopt;
    }
}

PVKeyMenuEntries ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(
    const std::optional<HotKey>& hotKey, bool qzeEnabled) {
    // The disabled flag is tested before the parameters, so a switched-off hot key shows as none
    // even when its combination is malformed or matches a preset.
    if (hotKey && !isEnabled(*hotKey)) {
        return PVKeyMenuEntries::none;
    }
    // From here the hot key is either absent or enabled. Readable parameters settle the entry; a
    // missing or malformed list falls through to the device's default below.
    if (auto parameters = hotKey ? readParameters(*hotKey) : std::nullopt) {
        return qzeEnabled
                   ? getMenuEntryForSelectedHotKeyQZE(parameters->character, parameters->virtualKey,
                                                      parameters->modifiers)
                   : getMenuEntryForSelectedHotKeyElvoX(
                         parameters->character, parameters->virtualKey, parameters->modifiers);
    }
    // Without a usable stored combination, entry none stands for the Globe or microphone key where
    // the device has one. Just the remaining keyboards show holdCommandSpace.
    if (qzeEnabled || keyboard::AssistantUtilities::isMicrophoneKeyAvailable()) {
        return PVKeyMenuEntries::none;
    }
    return PVKeyMenuEntries::holdCommandSpace;
}

PVKeyMenuEntries ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKeyQZE(std::uint16_t charCode,
                                                                         std::uint16_t virtualKey,
                                                                         std::uint32_t modifier) {
    // Modifiers are compared for equality, not bit by bit, so one additional modifier turns a
    // preset into customShortcut. The left and either-Command presets share a virtual key and
    // differ in the modifier alone.
    if (charCode == keyboard::hotKeyCharCode) {
        if (virtualKey == keyboard::virtualKeyCommand &&
            modifier == keyboard::hotKeyModifierLeftCommand) {
            return PVKeyMenuEntries::leftCommandTwice;
        }
        if (virtualKey == keyboard::virtualKeyRightCommand &&
            modifier == keyboard::hotKeyModifierRightCommand) {
            return PVKeyMenuEntries::rightCommandTwice;
        }
        if (virtualKey == keyboard::virtualKeyCommand &&
            modifier == keyboard::hotKeyModifierEitherCommand) {
            return PVKeyMenuEntries::eitherCommandTwice;
        }
    }
    // Both fields must hold their "none" values; a combination with just one of them set is still
    // a custom shortcut.
    if (charCode == keyboard::noCharacter && virtualKey == keyboard::noVirtualKey) {
        return PVKeyMenuEntries::none;
    }
    return PVKeyMenuEntries::customShortcut;
}

PVKeyMenuEntries ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKeyElvoX(std::uint16_t charCode,
                                                                           std::uint16_t virtualKey,
                                                                           std::uint32_t modifier) {
    // The three presets here share character code and Space key, so the modifier alone selects
    // among them. Space with any other modifier value continues to the tests below and ends as
    // customShortcut.
    if (charCode == keyboard::hotKeyCharCode && virtualKey == keyboard::virtualKeySpace) {
        if (modifier == keyboard::hotKeyModifierHoldCommandSpace) {
            return PVKeyMenuEntries::holdCommandSpace;
        }
        if (modifier == keyboard::hotKeyModifierHoldOptionSpace) {
            return PVKeyMenuEntries::holdOptionSpace;
        }
        if (modifier == keyboard::hotKeyModifierFunctionSpace) {
            return PVKeyMenuEntries::functionSpace;
        }
    }
    if (charCode == keyboard::noCharacter && virtualKey == keyboard::noVirtualKey) {
        return PVKeyMenuEntries::none;
    }
    return PVKeyMenuEntries::customShortcut;
}

// Asks the keyboard for the family itself, whereas getMenuEntryForSelectedHotKey() is told it by
// its caller. Entry and text agree when the caller passes the same answer.
std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryNoneString() {
    return keyboard::deviceSupportsQZE() ? getPVKeyMenuEntryGlobeSString()
                                         : getElvoXMenuEntryNoneString();
}

std::string ElvoUIHotKeyUtilities::getElvoXMenuEntryNoneString() {
    // The same microphone test decides the default entry in getMenuEntryForSelectedHotKey(), so
    // changing one affects what the other's result means in the menu.
    if (keyboard::AssistantUtilities::isMicrophoneKeyAvailable()) {
        return localizedFormat(hotKeyTextKey::holdMicrophoneSymbol, {microphoneSymbol()});
    }
    return localized(hotKeyTextKey::offKey);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryGlobeSString() {
    return localizedFormat(hotKeyTextKey::qzeGlobeS, {globeSymbol()});
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryFunctionSpaceString() {
    // Any nonzero availability selects the text with the globe symbol; zero selects the one naming
    // the function key.
    if (keyboard::globeKeyAvailability() != 0) {
        return localizedFormat(hotKeyTextKey::globeSpace, {globeSymbol()});
    }
    return localized(hotKeyTextKey::functionSpace);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryHoldCommandSpaceString() {
    return localized(hotKeyTextKey::holdCommandSpace);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryHoldOptionSpaceString() {
    return localized(hotKeyTextKey::holdOptionSpace);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryLeftCommandTwiceString() {
    return localized(hotKeyTextKey::leftCommandTwice);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryRightCommandTwiceString() {
    return localized(hotKeyTextKey::rightCommandTwice);
}

std::string ElvoUIHotKeyUtilities::getPVKeyMenuEntryEitherCommandTwiceString() {
    return localized(hotKeyTextKey::eitherCommandTwice);
}

}  // namespace elvo
