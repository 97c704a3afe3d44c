/*
 * Checks the texts that describe menu entries, voice feedback modes and the pairs of values held
 * by UIState. Most entries give a fixed text key, while entries 0 and 4 give a localized text that
 * depends on the keyboard, so they are tested against several simulated devices. The last test
 * shows that the general describe functions reuse these same descriptions.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Describe.h"
#include "core/ElvoUIHotKeyUtilities.h"
#include "core/KXUseDeviceSpeakerForTTSDescription.h"
#include "core/PVKeyMenuEntriesDescription.h"
#include "core/UIState.h"
#include "platform/keyboard/HotKeyPresets.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::keyboard::PVKeyMenuEntries;
using platform::services::KXUseDeviceSpeakerForTTS;

// Raw values 0 and 4 are left out because their text depends on the device. Values without a text,
// also those outside the known range such as -1, give an empty string and do not fail.
TEST(PVKeyMenuEntriesDescription, IsTheTextKeyOfEveryEntryWithoutASymbol) {
    elvo::testing::TestPlatform test;
    const std::pair<std::int64_t, const char*> rows[] = {
        {1, ""},
        {2, "HOLD_COMMAND_SPACE"},
        {3, "HOLD_OPTION_SPACE"},
        {5, "LEFT_COMMAND_TWICE"},
        {6, "RIGHT_COMMAND_TWICE"},
        {7, "EITHER_COMMAND_TWICE"},
        {8, ""},
        {9, ""},
        {10, "CUSTOMIZE_KEY"},
        {11, ""},
        {-1, ""},
    };
    for (const auto& [raw, expected] : rows) {
        EXPECT_EQ(elvo::description(PVKeyMenuEntries(raw)), expected) << raw;
    }
}

// One simulated keyboard and the texts it should give for the two entries that depend on it.
struct DeviceCase {
    const char* name;
    bool microphoneKey;
    bool globeKey;
    bool qze;
    const char* none;           // entry 0
    const char* functionSpace;  // entry 4
};

class SymbolEntriesByDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(SymbolEntriesByDevice, AreLocalizedTextsNamingTheDevicesKey) {
    const auto& c = GetParam();
    // The description takes only the entry, so the keyboard flags reach it through the current
    // platform, which must be set up first.
    elvo::testing::TestPlatform test(nlohmann::json{{"keyboard",
                                                     {{"hasMicrophoneKey", c.microphoneKey},
                                                      {"hasGlobeKey", c.globeKey},
                                                      {"supportsQZE", c.qze}}}});
    EXPECT_EQ(elvo::description(PVKeyMenuEntries::none), c.none);
    EXPECT_EQ(elvo::description(PVKeyMenuEntries::functionSpace), c.functionSpace);
}

// Macros rather than constants, so that the symbols join the neighbouring string literals in the
// table. U+FE0E asks for the plain text form of the symbol.
#define GLOBE "\U0001F310\uFE0E"
#define MICROPHONE "\U0001F3A4\uFE0E"

// Entry 0 looks at supportsQZE first, then at the microphone key: "Press" with the globe and S,
// "Hold" with the microphone, or "Off". Entry 4 follows the globe key alone and falls back to
// "Fn", so the second row names the globe in one text and Fn in the other.
INSTANTIATE_TEST_SUITE_P(
    Devices, SymbolEntriesByDevice,
    ::testing::Values(
        DeviceCase{"NewExperience", true, true, true, "Press " GLOBE " S", "Press " GLOBE " Space"},
        // The new experience names entry 0 after the Globe key even on a keyboard without one.
        DeviceCase{"NewExperienceWithoutKeys", false, false, true, "Press " GLOBE " S",
                   "Press Fn Space"},
        DeviceCase{"MicrophoneKey", true, true, false, "Hold " MICROPHONE, "Press " GLOBE " Space"},
        DeviceCase{"MicrophoneKeyWithoutGlobe", true, false, false, "Hold " MICROPHONE,
                   "Press Fn Space"},
        DeviceCase{"NoMicrophoneKey", false, true, false, "Off", "Press " GLOBE " Space"}),
    [](const auto& info) { return std::string(info.param.name); });

// These return finished English texts, unlike description(), which gives text keys such as
// HOLD_COMMAND_SPACE for the same presets.
TEST(ElvoUIHotKeyUtilities, PresetTextsAreLocalized) {
    using elvo::ElvoUIHotKeyUtilities;
    elvo::testing::TestPlatform test;
    EXPECT_EQ(ElvoUIHotKeyUtilities::getPVKeyMenuEntryHoldCommandSpaceString(),
              "Hold Command Space");
    EXPECT_EQ(ElvoUIHotKeyUtilities::getPVKeyMenuEntryHoldOptionSpaceString(), "Hold Option Space");
    EXPECT_EQ(ElvoUIHotKeyUtilities::getPVKeyMenuEntryLeftCommandTwiceString(),
              "Press Left Command Key Twice");
    EXPECT_EQ(ElvoUIHotKeyUtilities::getPVKeyMenuEntryRightCommandTwiceString(),
              "Press Right Command Key Twice");
    EXPECT_EQ(ElvoUIHotKeyUtilities::getPVKeyMenuEntryEitherCommandTwiceString(),
              "Press Either Command Key Twice");
}

// Only 1 to 3 are modes with a text; the neighbours 0 and 4 check that other values give an empty
// string.
TEST(KXUseDeviceSpeakerForTTSDescription, IsTheTextKeyOfEachMode) {
    const std::pair<std::int64_t, const char*> rows[] = {
        {0, ""},
        {1, "VOICE_FEEDBACK_AUTOMATIC"},
        {2, "VOICE_FEEDBACK_PREFER_SPOKEN_RESPONSES"},
        {3, "VOICE_FEEDBACK_PREFER_SILENT_RESPONSES"},
        {4, ""},
    };
    for (const auto& [raw, expected] : rows) {
        EXPECT_EQ(elvo::description(KXUseDeviceSpeakerForTTS(raw)), expected) << raw;
    }
}

// Given one value, make() uses it for both the committed and the presented side, which is why
// automatic appears twice. A hot key is written as a nested property list with its parameters as
// plain numbers: character 65535, key 49, then the modifiers.
TEST(Describe, PairsOfEntriesModesAndHotKeysUseTheirDescriptions) {
    elvo::testing::TestPlatform test;
    auto entry = elvo::UIState<PVKeyMenuEntries>::make(PVKeyMenuEntries::holdCommandSpace,
                                                       PVKeyMenuEntries::customize);
    EXPECT_EQ(entry->description(), "[Commited: HOLD_COMMAND_SPACE, user presented:CUSTOMIZE_KEY]");
    auto mode = elvo::UIState<KXUseDeviceSpeakerForTTS>::make(KXUseDeviceSpeakerForTTS::automatic);
    EXPECT_EQ(mode->description(),
              "[Commited: VOICE_FEEDBACK_AUTOMATIC, user presented:VOICE_FEEDBACK_AUTOMATIC]");
    EXPECT_EQ(elvo::describe(platform::keyboard::HotKeyPresets::holdOptionSpace()),
              "{enabled = 1; value = {parameters = (65535, 49, 524288); type = standard;};}");
}

}  // namespace
