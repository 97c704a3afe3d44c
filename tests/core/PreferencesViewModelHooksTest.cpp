/*
 * Checks what an assignment to a view model property sets off, and what a sync puts into those
 * properties. A table pairs assignments with checks of their effect, and its rows run on a synced
 * model and on one that never synced, because gated hooks must do nothing until the first sync has
 * finished. Other tests cover values written straight to the store, the route that picks the
 * trigger setting and phrase shown, and stored keyboard shortcuts. Writes are counted with
 * harness.posted, read after the queue has run.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ElvoUIHotKeyUtilities.h"
#include "core/PreferencesViewModel.h"
#include "platform/keyboard/HotKeyPresets.h"
#include "tests/core/ViewModelHarness.h"

namespace {

using elvo::PreferencesViewModel;
using elvo::UIState;
using elvo::testing::ViewModelHarness;
using nlohmann::json;
using platform::keyboard::HotKeyPresets;
using platform::keyboard::PVKeyMenuEntries;
using platform::services::AssistantVoice;
using platform::services::KXUseDeviceSpeakerForTTS;
using platform::sim::SimAssistantSetupDialogs;

// Searched for as a substring; one matching line stands for one run of the trigger validation.
constexpr const char* kValidating = "Validating voice trigger phrase toggle";

// A model that has never synced: the preview initializer's, over the default device.
struct UnsyncedModel {
    // Assembles the graph by hand in dependency order, as the model is created from the store and
    // the coordinator. No sync is run, which is the state in which gated hooks must stay silent.
    UnsyncedModel() : harness(ViewModelHarness::unbuilt, json::object()) {
        harness.coordinator = elvo::PreferencesCoordinator::create();
        harness.coordinator->mainWindow.set(platform::window::NativeWindow::make({800, 600}));
        harness.store = elvo::PreferencesStore::create();
        harness.model = PreferencesViewModel::create(true, true, true, true, harness.store,
                                                     harness.coordinator);
        // Drops what the assembly logged, so that the log checks count only what the assignment
        // causes.
        harness.settle();
    }
    // Owns the objects made above, so the UnsyncedModel has to outlive any reference a test takes
    // to this.
    ViewModelHarness harness;
};

// One property with its hook. Assignment and check are separate, so the same row can be expected
// to act on one harness and to do nothing on another.
struct HookCase {
    std::string property;
    // True if the hook must do nothing before the first finished sync.
    bool gated;
    std::function<void(PreferencesViewModel&)> assign;
    // Whether the hook's action took place.
    std::function<bool(ViewModelHarness&)> acted;
};

[[maybe_unused]] void PrintTo(const HookCase& row, std::ostream* out) {
    *out << row.property;
}

// With two values, UIState::make takes the committed one first and the presented one second, so
// such a row describes a pending edit. The trigger switch, the phrase, the variety and the spoken
// response are gated; the other hooks act even on a model that has not synced.
const std::vector<HookCase> kHookCases = {
    {"elvoUserEnabled", false,
     [](PreferencesViewModel& m) { m.elvoUserEnabled.set(UIState<bool>::make(false)); },
     [](ViewModelHarness& h) {
         // Counts the dialogs still unanswered; one assignment must open exactly one.
         return h.device().setupDialogs().waiting(SimAssistantSetupDialogs::Kind::disable) == 1;
     }},
    {"proxyVoiceTriggerEnabled", true,
     [](PreferencesViewModel& m) { m.proxyVoiceTriggerEnabled.set(UIState<bool>::make(false)); },
     [](ViewModelHarness& h) { return h.linesContaining(kValidating).size() == 1; }},
    {"proxyVoiceTriggerPhrase", true,
     [](PreferencesViewModel& m) {
         m.proxyVoiceTriggerPhrase.set(UIState<std::uint64_t>::make(10));
     },
     [](ViewModelHarness& h) { return h.linesContaining(kValidating).size() == 1; }},
    {"voiceTriggerEnabledWhileLocked", false,
     [](PreferencesViewModel& m) {
         m.voiceTriggerEnabledWhileLocked.set(UIState<bool>::make(false));
     },
     [](ViewModelHarness& h) { return !h.device().assistantUserDefaults().isLockScreenEnabled(); }},
    {"selectedLanguageCode", false,
     [](PreferencesViewModel& m) {
         // A pending change from en-US to fr-FR, which the hook answers by filling the
         // confirmation property read below.
         m.selectedLanguageCode.set(UIState<std::string>::make("en-US", "fr-FR"));
     },
     [](ViewModelHarness& h) {
         return h.model->confirmLanguageChangeWillDisableHeyElvo.get().has_value();
     }},
    {"selectedVoiceInfo", false,
     [](PreferencesViewModel& m) {
         // The sheet has to be showing before the voice is picked for a preview to play.
         // AVarietyPickBeforeTheFirstSyncChangesOnlyTheVarietyPair sets a voice without it and
         // expects no play.
         m.showVoiceSheet.set(true);
         m.selectedVoiceInfo.set(UIState<AssistantVoice>::make({"Nicky", "en-US"}));
     },
     [](ViewModelHarness& h) { return h.device().voicePreview().plays().size() == 1; }},
    {"selectedVarietyInfo", true,
     [](PreferencesViewModel& m) {
         // An unsynced model has no voice yet, and the check dereferences the voice pair. A synced
         // one already holds Aaron, so both runs start from the same voice.
         if (!m.selectedVoiceInfo.get()) {
             m.selectedVoiceInfo.set(UIState<AssistantVoice>::make({"Aaron", "en-US"}));
         }
         m.selectedVarietyInfo.set(UIState<AssistantVoice>::make({"Arthur", "en-GB"}));
     },
     [](ViewModelHarness& h) {
         // The voice of the picked variety most like the one before, which stays committed.
         auto voice = h.model->selectedVoiceInfo.get();
         // Without the hook the presented voice would still be Aaron, so the first comparison
         // tells whether it ran. The second shows that the new voice is not committed yet.
         return voice->userPresentedValue() == AssistantVoice{"Arthur", "en-GB"} &&
                voice->committedValue() == AssistantVoice{"Aaron", "en-US"};
     }},
    {"selectedKeyboardShortcutMenuEntry", false,
     [](PreferencesViewModel& m) {
         m.selectedKeyboardShortcutMenuEntry.set(UIState<PVKeyMenuEntries>::make(
             PVKeyMenuEntries::holdCommandSpace, PVKeyMenuEntries::holdOptionSpace));
     },
     [](ViewModelHarness& h) {
         // The argument chooses between two shortcut sets; false is the one in use unless the
         // provider's flag is on.
         return h.device().assistantUserDefaults().keyboardShortcut(false) ==
                HotKeyPresets::holdOptionSpace();
     }},
    {"selectedElvoResponse", true,
     [](PreferencesViewModel& m) {
         m.selectedElvoResponse.set(UIState<KXUseDeviceSpeakerForTTS>::make(
             KXUseDeviceSpeakerForTTS::preferSilentResponses));
     },
     [](ViewModelHarness& h) {
         return h.device().assistantPreferences().voiceFeedbackMode() ==
                KXUseDeviceSpeakerForTTS::preferSilentResponses;
     }},
};

class HookTest : public ::testing::TestWithParam<HookCase> {};

// A plain harness has finished its first sync, so each row must act, gated or not.
TEST_P(HookTest, ActsAfterAFinishedSync) {
    ViewModelHarness harness;
    GetParam().assign(*harness.model);
    EXPECT_TRUE(GetParam().acted(harness));
}

TEST_P(HookTest, GatedHooksStaySilentUntilTheFirstSync) {
    UnsyncedModel unsynced;
    auto& harness = unsynced.harness;
    GetParam().assign(*harness.model);
    // Ungated rows must act and gated rows must not. For proxyVoiceTriggerPhrase, which is gated,
    // no validation line may appear, so acted has to return false.
    EXPECT_EQ(GetParam().acted(harness), !GetParam().gated);
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookTest, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return info.param.property; });

// Hooks respond to the assignment, not to a changed value: two sets of one object open two
// dialogs, and even the untouched phrase pair is validated twice. An equality check in the
// property would break edits made through the held pointer, since the object would be compared
// with itself.
TEST(HookTest, AssigningTheObjectAlreadyHeldRunsTheHookAgain) {
    ViewModelHarness harness;
    auto& model = *harness.model;

    auto enabled = model.elvoUserEnabled.get();
    enabled->setUserPresentedValue(false);
    model.elvoUserEnabled.set(enabled);
    model.elvoUserEnabled.set(enabled);
    EXPECT_EQ(harness.device().setupDialogs().waiting(SimAssistantSetupDialogs::Kind::disable), 2u);

    auto phrase = model.proxyVoiceTriggerPhrase.get();
    model.proxyVoiceTriggerPhrase.set(phrase);
    model.proxyVoiceTriggerPhrase.set(phrase);
    EXPECT_EQ(harness.linesContaining(kValidating).size(), 2u);
}

TEST(HookTest, AVarietyPickBeforeTheFirstSyncChangesOnlyTheVarietyPair) {
    UnsyncedModel unsynced;
    auto& model = *unsynced.harness.model;
    auto voice = UIState<AssistantVoice>::make({"Aaron", "en-US"});
    model.selectedVoiceInfo.set(voice);

    model.selectedVarietyInfo.set(UIState<AssistantVoice>::make({"Nicky", "en-US"}));

    EXPECT_EQ(model.selectedVarietyInfo.get()->userPresentedValue(),
              (AssistantVoice{"Nicky", "en-US"}));
    // Compares pointers: the pair assigned above must still be the one held, not an equal copy.
    EXPECT_EQ(model.selectedVoiceInfo.get(), voice);
    EXPECT_FALSE(model.availableUniqueVoicesForVariety.get());
    // Neither the voice set without the voice sheet nor the variety pick may start a preview.
    EXPECT_TRUE(unsynced.harness.device().voicePreview().plays().empty());
}

// The three properties that write their value straight through to the store.
struct WriteThroughCase {
    std::string property;
    // Takes an optional integer so that switches and the feedback mode fit one table; nullopt is a
    // property without a value.
    std::function<void(PreferencesViewModel&, std::optional<std::int64_t>)> assign;
    std::function<std::int64_t(platform::sim::SimDevice&)> stored;
    // Must match the default device, because the test assigns it and expects no write.
    std::int64_t storedAtStart;
    std::int64_t other;
};

[[maybe_unused]] void PrintTo(const WriteThroughCase& row, std::ostream* out) {
    *out << row.property;
}

// Converts a table value to the property's own type: 1 becomes true for bool, 2 becomes the mode
// numbered 2, and nullopt passes through.
template <class T>
std::optional<T> as(std::optional<std::int64_t> value) {
    return value ? std::optional<T>(static_cast<T>(*value)) : std::nullopt;
}

class WriteThroughTest : public ::testing::TestWithParam<WriteThroughCase> {};

// Feeds three inputs to one harness: no value, the stored value and a different one. For
// selectedVoiceFeedback these are nullopt, 1 and 2; the first two post nothing, and the third has
// to be on the device before the queue is run.
TEST_P(WriteThroughTest, WritesOnlyAPresentValueThatDiffersFromTheStores) {
    const auto& row = GetParam();
    ViewModelHarness harness;
    auto& model = *harness.model;

    row.assign(model, std::nullopt);
    row.assign(model, row.storedAtStart);
    // Run before counting, so that a delayed notification from either assignment would be seen.
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.posted, 0);

    row.assign(model, row.other);
    EXPECT_EQ(row.stored(harness.device()), row.other);
    harness.test.runUntilIdle();
    // One write, one notification; the sync it causes assigns the store's value and writes none.
    EXPECT_EQ(harness.posted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    WriteThroughs, WriteThroughTest,
    ::testing::Values(WriteThroughCase{"alwaysPrintElvoResponseEnabled",
                                       [](PreferencesViewModel& m, std::optional<std::int64_t> v) {
                                           m.alwaysPrintElvoResponseEnabled.set(as<bool>(v));
                                       },
                                       [](platform::sim::SimDevice& d) -> std::int64_t {
                                           return d.assistantPreferences().alwaysPrintResponses();
                                       },
                                       0, 1},
                      WriteThroughCase{
                          "alwaysShowRecognizedSpeechEnabled",
                          [](PreferencesViewModel& m, std::optional<std::int64_t> v) {
                              m.alwaysShowRecognizedSpeechEnabled.set(as<bool>(v));
                          },
                          [](platform::sim::SimDevice& d) -> std::int64_t {
                              return d.assistantPreferences().alwaysShowRecognizedSpeech();
                          },
                          0, 1},
                      WriteThroughCase{"selectedVoiceFeedback",
                                       [](PreferencesViewModel& m, std::optional<std::int64_t> v) {
                                           m.selectedVoiceFeedback.set(
                                               as<KXUseDeviceSpeakerForTTS>(v));
                                       },
                                       [](platform::sim::SimDevice& d) -> std::int64_t {
                                           return static_cast<std::int64_t>(
                                               d.assistantPreferences().voiceFeedbackMode());
                                       },
                                       1, 2}),
    [](const auto& info) { return info.param.property; });

// Unlike the write-through properties, this one does not compare with the store. Modes 1, 2 and 3
// are written, while 0 and 4 are ignored and leave automatic, which is mode 1, in place.
TEST(SpokenResponseTest, WritesEveryPresentedModeAndNothingElse) {
    const std::vector<std::pair<std::int64_t, bool>> cases = {
        {0, false}, {4, false}, {1, true}, {2, true}, {3, true}};
    for (const auto& [raw, written] : cases) {
        SCOPED_TRACE(raw);
        // Fresh for each mode, so that posted starts at zero and the stored mode is automatic
        // again.
        ViewModelHarness harness;
        auto mode = static_cast<KXUseDeviceSpeakerForTTS>(raw);
        harness.model->selectedElvoResponse.set(
            UIState<KXUseDeviceSpeakerForTTS>::make(KXUseDeviceSpeakerForTTS::automatic, mode));
        harness.test.runUntilIdle();
        // Mode 1 is the stored mode: written again all the same.
        EXPECT_EQ(harness.posted, written ? 1 : 0);
        EXPECT_EQ(harness.device().assistantPreferences().voiceFeedbackMode(),
                  written ? mode : KXUseDeviceSpeakerForTTS::automatic);
    }
    ViewModelHarness harness;
    // With no pair held, neither the hook nor the direct call may write anything or dereference
    // the null.
    harness.model->selectedElvoResponse.set(nullptr);
    harness.model->applySelectedElvoResponse();
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.posted, 0);
}

// The trigger switch and phrase from E (a remote display was ever connected), S (enrolled for
// the language), C (a remote display is connected), H (trigger headphones connected), V (voice
// trigger available or an internal microphone), U (the user's trigger setting) and D (the
// trigger on remote displays). The preferred phrase type is 0 for the device and 1 for remote
// displays, so the phrase tells the two apart.
struct TriggerCase {
    bool E, S, C, H, V, U, D;
    // Expected phrase: 10 whenever the trigger is off, otherwise 0 or 1 for the phrase type of the
    // device or of the remote display.
    std::uint64_t phrase;
    // Expected switch, taken from U or from D depending on the route.
    bool enabled;
};

// The rows carry no names, so this text identifies one in a failure; the first prints as E0 S0 C1
// H0 V0 U1 D1.
[[maybe_unused]] void PrintTo(const TriggerCase& c, std::ostream* out) {
    *out << "E" << c.E << " S" << c.S << " C" << c.C << " H" << c.H << " V" << c.V << " U" << c.U
         << " D" << c.D;
}

// Turns the letters into a device profile. V sets both the availability of the device's trigger
// and the internal microphone, so no row tells those two apart. In preferredPhraseTypes, key 0 is
// the device and key 3 the remote displays.
json triggerProfile(const TriggerCase& c) {
    json profile = {{"voiceTrigger",
                     {{"remoteDisplayEverConnected", c.E},
                      {"enrolledLanguages", c.S ? json::array({"en-US"}) : json::array()},
                      {"available", c.V},
                      {"userEnabled", c.U},
                      {"remoteDisplayTriggerEnabled", c.D}}},
                    {"userDefaults", {{"effectiveMicrophoneInternal", c.V}}},
                    {"triggerPhrases", {{"preferredPhraseTypes", {{"0", 0}, {"3", 1}}}}},
                    {"remoteDisplays",
                     {{"connected",
                       c.C ? json::array({{{"identifier", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}}})
                           : json::array()}}}};
    // The headphones section exists only for H; the other profiles do not mention headphones at
    // all.
    if (c.H) {
        profile["headphones"] = {{"pairedDeviceTypeDistribution", 1},
                                 {"connected", {{"identifier", "HP1"}, {"name", "Buds"}}}};
    }
    return profile;
}

class TriggerStateTest : public ::testing::TestWithParam<TriggerCase> {};

// The sync done while the harness is built does the work, and the test only reads its result.
TEST_P(TriggerStateTest, TheRouteDecidesWhichSettingTheSwitchAndPhraseShow) {
    const auto& row = GetParam();
    ViewModelHarness harness(triggerProfile(row));
    auto& model = *harness.model;
    // Ends the row if the display did not reach the model during the build, since the route would
    // then rest on the wrong input.
    ASSERT_EQ(!model.connectedRemoteDisplayIdentifiers->empty(), row.C);
    EXPECT_EQ(model.proxyVoiceTriggerPhrase.get()->userPresentedValue(), row.phrase);
    // The sync sets both halves of each pair, so neither the phrase nor the switch looks like a
    // pending edit.
    EXPECT_EQ(model.proxyVoiceTriggerPhrase.get()->committedValue(), row.phrase);
    EXPECT_EQ(model.proxyVoiceTriggerEnabled.get()->userPresentedValue(), row.enabled);
    EXPECT_EQ(model.proxyVoiceTriggerEnabled.get()->committedValue(), row.enabled);
}

// Where U and D differ, the switch reveals which one was read. The second row has a display and no
// microphone, so D off beats U on and gives 10 and false. The last row adds headphones to a
// connected display, so U off beats D on, again 10 and false. In the fifth row D is on beside an
// internal microphone, which gives phrase 0 and not 1.
INSTANTIATE_TEST_SUITE_P(
    Routes, TriggerStateTest,
    ::testing::Values(
        // Only the remote display can listen: its setting and its phrase type decide.
        TriggerCase{false, false, true, false, false, true, true, 1, true},
        TriggerCase{false, false, true, false, false, true, false, 10, false},
        // The device's own microphone and no display: the user's setting, the device's phrase.
        TriggerCase{false, true, false, false, true, true, false, 0, true},
        TriggerCase{false, true, false, false, true, false, true, 10, false},
        // Microphone and a connected display without headphones: the display's setting with the
        // device's phrase type.
        TriggerCase{false, false, true, false, true, false, true, 0, true},
        TriggerCase{false, false, true, false, true, true, false, 10, false},
        // Nothing connected and no display ever: the user's setting.
        TriggerCase{false, false, false, false, false, true, false, 0, true},
        // A display connected before with the speaker enrolled, none now: the display decides.
        TriggerCase{true, true, false, false, false, false, true, 1, true},
        // Connected before but not enrolled: no remote route, so the user's setting.
        TriggerCase{true, false, false, false, false, true, false, 0, true},
        // Headphones beside a connected display: the user's setting.
        TriggerCase{false, false, true, true, false, false, true, 10, false}));

// While the user's setting is unknown the sync step has to leave both pairs alone. Pointers are
// compared, so even replacing a pair with an equal one would fail.
TEST(TriggerStateTest, WithoutTheUsersSettingNothingChanges) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto phrase = model.proxyVoiceTriggerPhrase.get();
    auto enabled = model.proxyVoiceTriggerEnabled.get();
    // Emptied in the store just before the step is called directly, with no queue run in between
    // that could refresh it.
    harness.store->userVoiceTriggerEnabled.reset();
    harness.device().voiceTriggerPreferences().setRemoteDisplayTriggerEnabled(true);

    model.syncProxyVoiceTriggerState();

    EXPECT_EQ(model.proxyVoiceTriggerPhrase.get(), phrase);
    EXPECT_EQ(model.proxyVoiceTriggerEnabled.get(), enabled);
}

// The profile stores a custom shortcut only under qze. Without the provider's flag the model reads
// the other set and shows holdCommandSpace with no custom shortcut; with the flag, the next update
// finds eitherCommandTwice and a custom shortcut displayed as the option sign and K.
TEST(KeyboardShortcutSyncTest, ReadsTheSetOfTheProvidersFlag) {
    json profile = {{"userDefaults",
                     {{"mostRecentCustomShortcut",
                       {{"qze",
                         {{"enabled", true},
                          {"value", {{"parameters", {107, 40, 524288}}, {"type", "qze"}}}}}}}}}};
    ViewModelHarness harness(profile);
    auto& model = *harness.model;
    EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
              PVKeyMenuEntries::holdCommandSpace);
    EXPECT_FALSE(model.customizedKeyboardShortcut.get());

    harness.giveProvider(/*qze=*/true);
    model.updateKeyboardShortcuts();
    EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
              PVKeyMenuEntries::eitherCommandTwice);
    // Has to hold before the pair is dereferenced below.
    ASSERT_TRUE(model.customizedKeyboardShortcut.get());
    EXPECT_EQ(elvo::ElvoUIHotKeyUtilities::getcustomizedHotKeyString(
                  model.customizedKeyboardShortcut.get()->userPresentedValue()),
              "\u2325K");
    EXPECT_EQ(harness
                  .linesContaining("updateKeyboardShortcuts() #settings #HotKey: updating "
                                   "keyboard shortcuts, qze enabled: true")
                  .size(),
              1u);
    // The menu entry it derives matches the store: nothing was written.
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.posted, 0);
}

// With nothing stored, the update keeps what the model already shows instead of clearing it. The
// checks compare pointers, so both pairs must be the same objects as before.
TEST(KeyboardShortcutSyncTest, WithoutAStoredShortcutTheSelectionAndTheCustomShortcutStay) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto selection = model.selectedKeyboardShortcutMenuEntry.get();
    auto custom = UIState<platform::keyboard::HotKey>::make(HotKeyPresets::holdOptionSpace());
    // Set by hand so that an update that cleared the custom shortcut would be noticed.
    model.customizedKeyboardShortcut.set(custom);
    // Removes the shortcut from the set the model reads while the provider's flag is off.
    harness.device().assistantUserDefaults().removeKeyboardShortcut(false);

    model.updateKeyboardShortcuts();

    EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get(), selection);
    EXPECT_EQ(model.customizedKeyboardShortcut.get(), custom);
}

}  // namespace
