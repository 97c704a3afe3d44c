/*
 * Checks how hot keys move between their stored dictionary form, the shortcut menu's entries, the
 * shown text and the editor's recordings. The helpers build dictionaries with an enabled value and
 * a parameter list of character, key code and modifiers, which the tables then vary one part at a
 * time. Reading an entry takes the family of presets as an argument, while an absent hot key also
 * depends on the keyboard of the current platform, so those tests set up a TestPlatform before
 * calling. The recording test runs the whole path, from typed characters through the stored
 * dictionary to the text.
 */
#include "core/ElvoUIHotKeyUtilities.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/keyboard/HotKeyConstants.h"
#include "platform/keyboard/HotKeyPresets.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::ElvoUIHotKeyUtilities;
using elvo::HotKey;
using elvo::PVKeyMenuEntries;
using platform::plist::Array;
using platform::plist::Dictionary;
using platform::plist::Value;
namespace keyboard = platform::keyboard;
namespace modifierFlag = platform::keyboard::modifierFlag;

// Sixteen set bits in the character or key code place mean that there is none, so a -1 cut to 16
// bits reads the same way.
constexpr std::int64_t kNone = 0xFFFF;

// A hot key with these parameters and this "enabled" value (none: no "enabled" key).
HotKey hotKey(Array parameters, std::optional<Value> enabled = Value(true)) {
    // The type stays "standard" even in cases read with the new experience's mapping, so those
    // cases also show that the menu entry is chosen without looking at the type.
    HotKey key{{"value", Dictionary{{"parameters", std::move(parameters)}, {"type", "standard"}}}};
    // The value is stored as given, which lets cases pass text or numbers where a boolean is
    // usual; an empty optional leaves the key out altogether.
    if (enabled) {
        key["enabled"] = *enabled;
    }
    return key;
}

// Needs a hot key whose "value" is a dictionary with a list under "parameters", because the
// results of the lookups are dereferenced without a check. Use it on recorded hot keys, not on the
// malformed ones in the menu table.
Array parametersOf(const HotKey& key) {
    return *key.at("value").find("parameters")->array();
}

// Overrides the three keyboard flags of the simulated device; the result is handed to
// TestPlatform, which has to exist before the code that reads the keyboard is called.
nlohmann::json keyboardProfile(bool microphoneKey, bool globeKey, bool qze) {
    return {
        {"keyboard",
         {{"hasMicrophoneKey", microphoneKey}, {"hasGlobeKey", globeKey}, {"supportsQZE", qze}}}};
}

// One row of the menu table. qzeEnabled is passed to the function under test, whereas
// microphoneKey goes into the device's profile. The name becomes part of the test's name, so it
// must be unique within the table and hold only characters GoogleTest accepts.
struct MenuEntryCase {
    const char* name;
    std::optional<HotKey> hotKey;
    bool qzeEnabled;
    bool microphoneKey;
    PVKeyMenuEntries expected;
};

class MenuEntryForHotKey : public ::testing::TestWithParam<MenuEntryCase> {};

TEST_P(MenuEntryForHotKey, MapsTheStoredDictionaryToTheEntryThatShowsIt) {
    const auto& c = GetParam();
    // The profile has supportsQZE on in every case, also where qzeEnabled is false, so the
    // argument and not the device must pick the mapping. Only the microphone key varies, and it
    // matters when there is no readable hot key: with qzeEnabled false the entry is none with the
    // key and holdCommandSpace without it.
    elvo::testing::TestPlatform test(keyboardProfile(c.microphoneKey, true, true));
    EXPECT_EQ(ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(c.hotKey, c.qzeEnabled),
              c.expected);
}

// The platform's constants are held as signed 64-bit numbers, so the cases can add bits above the
// 16 or 32 that are read without overflowing.
const std::int64_t kSpace = keyboard::virtualKeySpace;
const std::int64_t kCommand = keyboard::virtualKeyCommand;
const std::int64_t kRightCommand = keyboard::virtualKeyRightCommand;
const std::int64_t kChar = keyboard::hotKeyCharCode;
const std::int64_t kHoldCommand = keyboard::hotKeyModifierHoldCommandSpace;
const std::int64_t kHoldOption = keyboard::hotKeyModifierHoldOptionSpace;
const std::int64_t kFunction = keyboard::hotKeyModifierFunctionSpace;
const std::int64_t kLeft = keyboard::hotKeyModifierLeftCommand;
const std::int64_t kRight = keyboard::hotKeyModifierRightCommand;
const std::int64_t kEither = keyboard::hotKeyModifierEitherCommand;
// Character 107 is "k" and 40 is its key code; with Command alone this matches no preset, so both
// mappings must call it a custom shortcut.
const HotKey kCommandK = hotKey({107, 40, modifierFlag::command});

// The number cases work by reducing each value to a preset's own. 0x10000 + 49 keeps 49 in its low
// 16 bits, the Space key; bit 40 lies above the 32 bits kept of the modifiers and drops out; the
// largest unsigned 64-bit number reads as -1, whose low 16 bits are 0xFFFF, the presets'
// character. 65535.9 and 49.5 lose their fractions and match too. A NaN character becomes 0
// instead of 0xFFFF, so no preset fits and the entry is customShortcut.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEntryForHotKey,
    ::testing::Values(
        // No dictionary, or one without three readable parameters.
        MenuEntryCase{"AbsentQze", std::nullopt, true, false, PVKeyMenuEntries::none},
        MenuEntryCase{"AbsentWithMicrophoneKey", std::nullopt, false, true, PVKeyMenuEntries::none},
        MenuEntryCase{"AbsentWithoutMicrophoneKey", std::nullopt, false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"TwoParametersLikeAbsent", hotKey({kChar, kSpace}), false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"TwoParametersLikeAbsentQze", hotKey({kChar, kSpace}), true, false,
                      PVKeyMenuEntries::none},
        MenuEntryCase{"TextParameterLikeAbsent", hotKey({kChar, "49", kHoldCommand}), false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"BooleanParameterLikeAbsent", hotKey({kChar, kSpace, true}), false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"ValueNotADictionary", HotKey{{"enabled", true}, {"value", Array{1, 2, 3}}},
                      false, false, PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"ParametersNotAList",
                      HotKey{{"enabled", true}, {"value", Dictionary{{"parameters", 3}}}}, false,
                      false, PVKeyMenuEntries::holdCommandSpace},
        // Not enabled: no shortcut, whatever the parameters.
        MenuEntryCase{"DisabledPreset", hotKey({kChar, kCommand, kLeft}, Value(false)), true, true,
                      PVKeyMenuEntries::none},
        MenuEntryCase{"NoEnabledKey", hotKey({kChar, kSpace, kHoldCommand}, std::nullopt), false,
                      false, PVKeyMenuEntries::none},
        MenuEntryCase{"EnabledAsText", hotKey({kChar, kSpace, kHoldCommand}, Value("true")), false,
                      false, PVKeyMenuEntries::none},
        MenuEntryCase{"EnabledAsNumberOne", hotKey({kChar, kSpace, kHoldOption}, Value(1)), false,
                      false, PVKeyMenuEntries::holdOptionSpace},
        MenuEntryCase{"EnabledAsNumberTwo", hotKey({kChar, kSpace, kHoldOption}, Value(2)), false,
                      false, PVKeyMenuEntries::none},
        // No character and no key.
        MenuEntryCase{"NoKeyQze", hotKey({kNone, kNone, 12345}), true, false,
                      PVKeyMenuEntries::none},
        MenuEntryCase{"NoKey", hotKey({kNone, kNone, 0}), false, false, PVKeyMenuEntries::none},
        // The Command-key presets, recognised only by the new experience's mapping.
        MenuEntryCase{"LeftCommandTwice", hotKey({kChar, kCommand, kLeft}), true, false,
                      PVKeyMenuEntries::leftCommandTwice},
        MenuEntryCase{"RightCommandTwice", hotKey({kChar, kRightCommand, kRight}), true, false,
                      PVKeyMenuEntries::rightCommandTwice},
        MenuEntryCase{"EitherCommandTwice", hotKey({kChar, kCommand, kEither}), true, false,
                      PVKeyMenuEntries::eitherCommandTwice},
        MenuEntryCase{"RightModifiersOnLeftKey", hotKey({kChar, kCommand, kRight}), true, false,
                      PVKeyMenuEntries::customShortcut},
        MenuEntryCase{"CommandPresetElsewhere", hotKey({kChar, kCommand, kLeft}), false, false,
                      PVKeyMenuEntries::customShortcut},
        // The Space-key presets, recognised only by the other devices' mapping.
        MenuEntryCase{"HoldCommandSpace", hotKey({kChar, kSpace, kHoldCommand}), false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"HoldOptionSpace", hotKey({kChar, kSpace, kHoldOption}), false, true,
                      PVKeyMenuEntries::holdOptionSpace},
        MenuEntryCase{"FunctionSpace", hotKey({kChar, kSpace, kFunction}), false, true,
                      PVKeyMenuEntries::functionSpace},
        MenuEntryCase{"SpacePresetOnQze", hotKey({kChar, kSpace, kFunction}), true, true,
                      PVKeyMenuEntries::customShortcut},
        MenuEntryCase{"Custom", kCommandK, false, true, PVKeyMenuEntries::customShortcut},
        MenuEntryCase{"CustomQze", kCommandK, true, true, PVKeyMenuEntries::customShortcut},
        // Numbers are read by their signed value, codes cut to 16 bits, modifiers to 32.
        MenuEntryCase{"FurtherParametersIgnored",
                      hotKey({kChar, kSpace, kHoldCommand, "extra", Dictionary{}}), false, false,
                      PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"CodesCutTo16Bits", hotKey({-1, 0x10000 + kSpace, kHoldCommand}), false,
                      false, PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"ModifiersCutTo32Bits",
                      hotKey({kChar, kSpace, (std::int64_t{1} << 40) | kHoldOption}), false, false,
                      PVKeyMenuEntries::holdOptionSpace},
        MenuEntryCase{"UnsignedBeyondSignedRangeWraps",
                      hotKey({std::numeric_limits<std::uint64_t>::max(), kSpace, kFunction}), false,
                      false, PVKeyMenuEntries::functionSpace},
        MenuEntryCase{"RealsCutTowardZero", hotKey({65535.9, kSpace + 0.5, double(kHoldCommand)}),
                      false, false, PVKeyMenuEntries::holdCommandSpace},
        MenuEntryCase{"NotANumberIsZero",
                      hotKey({std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}), false,
                      false, PVKeyMenuEntries::customShortcut}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes from entry to hot key and back. A preset is recognised only with the flag of its own
// family; with the flag turned round the same dictionary is just a custom shortcut, so a caller
// must pass the flag that fits the stored preset.
TEST(HotKeyPresets, EachPresetEntryRoundTripsInItsOwnFamilyOnly) {
    elvo::testing::TestPlatform test;
    struct Row {
        PVKeyMenuEntries entry;
        const HotKey& preset;
        bool qze;
    };
    // The flag marks the family: the three Space presets belong to the standard mapping, the three
    // Command presets to the new experience's.
    const Row rows[] = {
        {PVKeyMenuEntries::holdCommandSpace, keyboard::HotKeyPresets::holdCommandSpace(), false},
        {PVKeyMenuEntries::holdOptionSpace, keyboard::HotKeyPresets::holdOptionSpace(), false},
        {PVKeyMenuEntries::functionSpace, keyboard::HotKeyPresets::functionSpace(), false},
        {PVKeyMenuEntries::leftCommandTwice, keyboard::HotKeyPresets::leftCommandTwice(), true},
        {PVKeyMenuEntries::rightCommandTwice, keyboard::HotKeyPresets::rightCommandTwice(), true},
        {PVKeyMenuEntries::eitherCommandTwice, keyboard::HotKeyPresets::eitherCommandTwice(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.entry));
        auto preset = ElvoUIHotKeyUtilities::getSelectedHotKeyForMenuEntry(row.entry);
        // Stops the test here when there is no preset, since the following lines dereference the
        // optional.
        ASSERT_TRUE(preset);
        EXPECT_EQ(*preset, row.preset);
        EXPECT_EQ(preset->at("enabled"), Value(true));
        EXPECT_EQ(
            *preset->at("value").find("type")->string(),
            row.qze ? keyboard::keyboardShortcutTypeQZE : keyboard::keyboardShortcutTypeStandard);
        EXPECT_EQ(ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(preset, row.qze), row.entry);
        EXPECT_EQ(ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(preset, !row.qze),
                  PVKeyMenuEntries::customShortcut);
    }
    // Presets take the raw values 2 to 7. Those around them, including 0 for none and 10 for the
    // customize entry, have no hot key of their own, so callers get an empty optional and must
    // handle it.
    for (std::int64_t raw : {0, 1, 8, 9, 10, 11, -1}) {
        EXPECT_FALSE(ElvoUIHotKeyUtilities::getSelectedHotKeyForMenuEntry(PVKeyMenuEntries(raw)))
            << raw;
    }
}

// One row of the text table: a stored hot key, possibly absent, and the UTF-8 text expected for
// it.
struct DisplayCase {
    const char* name;
    std::optional<HotKey> hotKey;
    const char* expected;
};

class HotKeyDisplayText : public ::testing::TestWithParam<DisplayCase> {};

// The text is made from the hot key alone, so no TestPlatform is set up here.
TEST_P(HotKeyDisplayText, NamesTheKeysOfTheCombination) {
    EXPECT_EQ(ElvoUIHotKeyUtilities::getcustomizedHotKeyString(GetParam().hotKey),
              GetParam().expected);
}

// Modifier symbols come first, then the key's name, taken from the character if there is one and
// from the key code otherwise. So u'x' with key 96 shows X, while 0xFFFF with key 96 shows F5.
// With neither, the text is empty even though Command is held. 0xD83C is half of a surrogate pair
// and cannot be shown alone, so it turns into U+FFFD. Unlike the menu mapping, a disabled hot key
// still gets its text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HotKeyDisplayText,
    ::testing::Values(
        DisplayCase{"Absent", std::nullopt, ""},
        DisplayCase{"TwoParameters", hotKey({107, 40}), ""},
        DisplayCase{"ByCharacter", hotKey({107, 40, modifierFlag::option | modifierFlag::command}),
                    "\u2325\u2318K"},
        DisplayCase{"CharacterWinsOverKey", hotKey({u'x', 96, modifierFlag::control}), "\u2303X"},
        DisplayCase{"SpaceCharacter", hotKey({u' ', kSpace, modifierFlag::control}), "\u2303Space"},
        DisplayCase{"ByVirtualKey", hotKey({kNone, 96, modifierFlag::shift}), "\u21E7F5"},
        DisplayCase{"NoCharacterNoKey", hotKey({kNone, kNone, modifierFlag::command}), ""},
        DisplayCase{"EnabledNotConsulted", hotKey({107, 40, modifierFlag::command}, Value(false)),
                    "\u2318K"},
        DisplayCase{"ModifiersCutTo32Bits",
                    hotKey({107, 40, (std::int64_t{1} << 36) | modifierFlag::command}), "\u2318K"},
        DisplayCase{"LoneSurrogateCharacter", hotKey({0xD83C, 40, modifierFlag::command}),
                    "\u2318\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records into an editor, converts the recording to a hot key and reads that back as text, so the
// writing and the reading side are checked against each other.
TEST(HotKeyFromRecording, TakesTheFirstUnitTheKeyAndTheModifiersWithTheDevicesType) {
    struct Row {
        const char* characters;
        std::int64_t keyCode;
        std::uint64_t modifiers;
        bool qze;
        Array parameters;
        const char* display;
    };
    // Bit 40 is beyond what the readers keep. It must survive in the stored parameters yet leave
    // the shown text at plain Command, because the cut happens on reading and not on recording.
    const std::uint64_t wide = (std::uint64_t{1} << 40) | modifierFlag::command;
    // In the "ab" row only the first unit, 97, is kept, and key code 0x10000 + 11 is stored as 11.
    // The byte 0xFF is not valid UTF-8, so it decodes to U+FFFD, and key code -1 is stored as
    // 0xFFFF, meaning no key.
    const Row rows[] = {
        {"k",
         40,
         modifierFlag::command,
         true,
         {107u, 40u, std::uint64_t{modifierFlag::command}},
         "\u2318K"},
        {"k",
         40,
         modifierFlag::command,
         false,
         {107u, 40u, std::uint64_t{modifierFlag::command}},
         "\u2318K"},
        // A key that types nothing records no character; its text comes from the key.
        {"",
         96,
         modifierFlag::shift,
         false,
         {0xFFFFu, 96u, std::uint64_t{modifierFlag::shift}},
         "\u21E7F5"},
        // A character beyond the basic plane keeps its first unit, the high surrogate.
        {"\U0001F3A4", 40, 0, false, {0xD83Cu, 40u, 0u}, "\uFFFD"},
        {"ab", 0x10000 + 11, wide, false, {97u, 11u, wide}, "\u2318A"},
        {"\xFF", -1, 0, false, {0xFFFDu, 0xFFFFu, 0u}, "\uFFFD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.characters);
        // Each row gets its own platform because the type written into the hot key follows the
        // current device's supportsQZE flag; nothing passes it to the conversion.
        elvo::testing::TestPlatform test(keyboardProfile(true, true, row.qze));
        keyboard::ShortcutKeyEditor editor;
        editor.record(row.characters, row.keyCode, row.modifiers);
        HotKey recorded = ElvoUIHotKeyUtilities::getcustomizedHotKeyFromConfigEditor(editor);
        EXPECT_EQ(recorded.at("enabled"), Value(true));
        EXPECT_EQ(parametersOf(recorded), row.parameters);
        EXPECT_EQ(
            *recorded.at("value").find("type")->string(),
            row.qze ? keyboard::keyboardShortcutTypeQZE : keyboard::keyboardShortcutTypeStandard);
        EXPECT_EQ(ElvoUIHotKeyUtilities::getcustomizedHotKeyString(recorded), row.display);
    }
}

// Compares UTF-16 units, since the variation selector cannot be seen in a printed string. U+1F310
// splits into 0xD83C 0xDF10 and U+1F3A4 into 0xD83C 0xDFA4; the closing 0xFE0E asks for the plain
// text form instead of the colour emoji.
TEST(HotKeySymbols, AreTheSurrogatePairFollowedByTextPresentation) {
    namespace utf16 = platform::foundation::utf16;
    EXPECT_EQ(utf16::fromUtf8(ElvoUIHotKeyUtilities::globeSymbol()),
              (std::u16string{0xD83C, 0xDF10, 0xFE0E}));
    EXPECT_EQ(utf16::fromUtf8(ElvoUIHotKeyUtilities::microphoneSymbol()),
              (std::u16string{0xD83C, 0xDFA4, 0xFE0E}));
}

}  // namespace
