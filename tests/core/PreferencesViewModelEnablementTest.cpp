/*
 * Checks how the settings view model reacts to edits of the voice trigger, to training, to
 * confirmation dialogs and to remote displays that come and go. Each test builds a
 * ViewModelHarness over a simulated device described by JSON, drives the model through a property
 * or method, then compares the device's settings, the model's flags and the log. Pair properties
 * are edited by changing the held object's presented value and assigning that object again,
 * because the assignment starts the reaction. Results that arrive through notifications need
 * runUntilIdle before they are checked.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PreferencesViewModel.h"
#include "tests/core/ViewModelHarness.h"

namespace {

using elvo::PreferencesViewModel;
using elvo::UIState;
using elvo::testing::ViewModelHarness;
using nlohmann::json;
using platform::foundation::Uuid;
using platform::sim::SimAssistantSetupDialogs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A sorts before B in a set of Uuid, and the compact phrase test depends on that order.
const std::string kDisplayA = "10000000-0000-4000-8000-000000000000";
const std::string kDisplayB = "20000000-0000-4000-8000-000000000000";
// The validation test keeps a log line only if it starts with this or with kTraining. The trailing
// space lets a message be appended directly.
constexpr const char* kValidate = "validateProxyVoiceTriggerToggle() #settings ";
constexpr const char* kTraining =
    "initiateTrainingFlow(trainingRemoteDisplay:connectedDisplayIdentifiers:) #settings ";

// Dereferences the parse result unchecked, so the text must be a well-formed UUID.
Uuid uuid(const std::string& text) {
    return *Uuid::parse(text);
}

json display(const std::string& identifier, bool compact = false) {
    return {{"identifier", identifier}, {"supportsCompactPhrase", compact}};
}

// What the trigger validation did.
struct TriggerOutcome {
    std::optional<bool> userEnabled;  // the device trigger afterwards
    // Stored phrase type of the device: a pick of 1 changes it to 1, a pick of 10 leaves it at 0.
    std::int64_t devicePhraseType;
    std::size_t trainings;
    // This and trainedDisplays are compared only if a training was created; rows that expect none
    // leave them false and empty.
    bool trainingForRemoteDisplay;
    std::vector<Uuid> trainedDisplays;
    bool showElvoTraining;
    bool showClamshellAlert;
    // The switch as the user sees it at the end; nullopt leaves it unchecked.
    std::optional<bool> presentedSwitch;
};

// One row of the validation test. The harness is built from profile first and edit runs on the
// finished model, so edit may also change model state before it touches the switch, as the last
// row does.
struct TriggerCase {
    // Becomes the suffix of the GoogleTest name, so it must be unique among the rows and free of
    // spaces and punctuation.
    std::string name;
    json profile;
    std::function<void(PreferencesViewModel&)> edit;
    TriggerOutcome expected;
    std::vector<std::string> lines;  // the validation's own log lines
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
[[maybe_unused]] void PrintTo(const TriggerCase& row, std::ostream* out) {
    *out << row.name;
}

// Compact phrase unavailable: the switch decides. Not enrolled, so switching on wants training.
json switchProfile(json overrides = json::object()) {
    json profile = {
        {"triggerPhrases", {{"compactPhraseLanguages", json::array()}}},
        {"voiceTrigger", {{"userEnabled", false}, {"enrolledLanguages", json::array()}}}};
    // Objects are merged key by key: an override that sets only voiceTrigger.available keeps
    // userEnabled false and the empty enrolledLanguages. An array is replaced whole, and a null
    // removes its key.
    profile.merge_patch(overrides);
    return profile;
}

void turnSwitchOn(PreferencesViewModel& model) {
    auto toggle = model.proxyVoiceTriggerEnabled.get();
    toggle->setUserPresentedValue(true);
    // The property already holds this object, but the assignment is still needed: the hook runs on
    // set, not when the object itself changes.
    model.proxyVoiceTriggerEnabled.set(toggle);
}

// The rows pass 1 for the compact phrase and 10 for off.
void pickPhrase(PreferencesViewModel& model, std::uint64_t phrase) {
    auto pair = model.proxyVoiceTriggerPhrase.get();
    pair->setUserPresentedValue(phrase);
    model.proxyVoiceTriggerPhrase.set(pair);
}

class VoiceTriggerValidationTest : public ::testing::TestWithParam<TriggerCase> {};

// Runs one edit and compares what the validation may touch. The queue is not run in between, so
// writes, training and alert must be in place by the time the assignment returns.
TEST_P(VoiceTriggerValidationTest, DecidesBetweenWritingTrainingAndRefusing) {
    const auto& row = GetParam();
    ViewModelHarness harness(row.profile);
    auto& device = harness.device();

    row.edit(*harness.model);

    const auto& controllers = device.voiceTriggerTraining().controllers();
    const auto& expected = row.expected;
    EXPECT_EQ(device.voiceTriggerPreferences().isUserEnabled(), expected.userEnabled);
    EXPECT_EQ(device.triggerPhrasePreferences().preferredPhraseType(0, std::nullopt),
              expected.devicePhraseType);
    // A wrong count ends the test here. Looking at the last controller alone is enough below,
    // since no row expects more than one.
    ASSERT_EQ(controllers.size(), expected.trainings);
    if (!controllers.empty()) {
        EXPECT_EQ(controllers.back()->forRemoteDisplay(), expected.trainingForRemoteDisplay);
        EXPECT_EQ(controllers.back()->deviceIDs(), expected.trainedDisplays);
    }
    EXPECT_EQ(harness.model->showElvoTraining.get(), expected.showElvoTraining);
    EXPECT_EQ(harness.model->showClamshellAlert.get(), expected.showClamshellAlert);
    if (expected.presentedSwitch) {
        EXPECT_EQ(harness.model->proxyVoiceTriggerEnabled.get()->userPresentedValue(),
                  *expected.presentedSwitch);
    }
    // Drops lines with other prefixes but keeps the order, so an extra, missing or swapped
    // validation or training line fails the row.
    std::vector<std::string> lines;
    for (const auto& line : harness.lines()) {
        if (line.starts_with(kValidate) || line.starts_with(kTraining)) {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(lines, row.lines);
}

// Expected first in every row, including those that refuse or stop right after it.
const std::string kValidating = std::string(kValidate) + "Validating voice trigger phrase toggle";

// Expected values follow the field order of TriggerOutcome. In SwitchOnNeedsADeviceTraining,
// {false, 0, 1, false, {}, true, false, true} means: trigger still off, phrase type 0, one
// training, for the device and not a display, no display identifiers, training sheet open, no lid
// alert, and the switch still presented as on while the training is pending. With the lid closed
// and no display there is no training, the alert is up and the switch is back to off.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceTriggerValidationTest,
    ::testing::Values(
        // The phrase type is written; the trigger is on everywhere already, so nothing else.
        TriggerCase{"CompactPhraseWhileOnEverywhere",
                    {{"voiceTrigger", {{"remoteDisplayTriggerEnabled", true}}}},
                    [](PreferencesViewModel& m) { pickPhrase(m, 1); },
                    {true, 1, 0, false, {}, false, false, std::nullopt},
                    {kValidating}},
        // Off: voice activation goes off, no training.
        TriggerCase{"CompactPhraseOff",
                    json::object(),
                    [](PreferencesViewModel& m) { pickPhrase(m, 10); },
                    {false, 0, 0, false, {}, false, false, std::nullopt},
                    {kValidating, std::string(kValidate) + "disabling voice activation"}},
        TriggerCase{"SwitchOnNeedsADeviceTraining",
                    switchProfile(),
                    turnSwitchOn,
                    {false, 0, 1, false, {}, true, false, true},
                    {kValidating, std::string(kTraining) +
                                      "Starting training. For Remote Display false, using display "
                                      "identifiers:[]"}},
        // A closed lid and nothing else to listen through: refused, the switch goes back.
        TriggerCase{"LidClosedRefusesTheTraining",
                    switchProfile({{"lid", {{"closed", true}}}}),
                    turnSwitchOn,
                    {false, 0, 0, false, {}, false, true, false},
                    {kValidating}},
        TriggerCase{"LidClosedWithADisplayTrainsTheDisplay",
                    switchProfile({{"lid", {{"closed", true}}},
                                   {"remoteDisplays", {{"connected", {display(kDisplayA)}}}}}),
                    turnSwitchOn,
                    {false, 0, 1, true, {uuid(kDisplayA)}, true, false, true},
                    {kValidating, std::string(kTraining) +
                                      "Starting training. For Remote Display true, using display "
                                      "identifiers:[" +
                                      kDisplayA + "]"}},
        // Nothing that could be trained: written at once.
        TriggerCase{"NoDeviceTriggerAndNoDisplayWritesAtOnce",
                    switchProfile({{"voiceTrigger", {{"available", false}}}}),
                    turnSwitchOn,
                    {true, 0, 0, false, {}, false, false, std::nullopt},
                    {kValidating}},
        TriggerCase{"UnknownDeviceAvailabilityStopsAfterTheFirstLine",
                    switchProfile(),
                    [](PreferencesViewModel& m) {
                        // Unknown is not the same as unavailable. An unavailable trigger without
                        // displays is written at once, whereas here nothing is written and the
                        // switch stays presented as on.
                        m.deviceVoiceTriggerAvailable.set(std::nullopt);
                        turnSwitchOn(m);
                    },
                    {false, 0, 0, false, {}, false, false, true},
                    {kValidating}}),
    [](const auto& info) { return info.param.name; });

// Walks the training path for both outcomes: initiateTrainingFlow opens the sheet, the coordinator
// starts the run and finishRun reports the result. Assistant and trigger both start off, so
// success has to turn on two settings and failure has to leave both alone.
TEST(TrainingTest, ASuccessfulTrainingEnablesAndClosesTheSheetAFailedOneOnlyRefreshes) {
    for (bool succeeded : {true, false}) {
        SCOPED_TRACE(succeeded);
        ViewModelHarness harness(switchProfile({{"assistant", {{"enabled", false}}}}));
        auto& model = *harness.model;
        model.initiateTrainingFlow(false, {});
        ASSERT_TRUE(model.showElvoTraining.get());
        harness.coordinator->startTraining();
        // Cleared so that the lines checked below come from the end of the training alone.
        harness.test.log().clear();

        harness.device().voiceTriggerTraining().controllers().back()->finishRun(succeeded);

        EXPECT_FALSE(model.showElvoTraining.get());
        // The loop variable doubles as the expected value: true is what the training switched on,
        // false is what the profile set.
        EXPECT_EQ(harness.device().assistantPreferences().isAssistantEnabled(), succeeded);
        EXPECT_EQ(harness.device().voiceTriggerPreferences().isUserEnabled(), succeeded);
        EXPECT_EQ(harness
                      .linesContaining(std::string(kTraining) + "Finished training " +
                                       (succeeded ? "true" : "false"))
                      .size(),
                  1u);
        EXPECT_FALSE(harness.linesContaining("Preference Store detected a change").empty());
    }
}

TEST(TrainingTest, WithoutACoordinatorNothingStarts) {
    ViewModelHarness harness(switchProfile());
    // The model is not told about this and has to notice that the coordinator is gone, so nothing
    // else in the test may keep it alive.
    harness.coordinator.reset();
    harness.model->initiateTrainingFlow(true, {uuid(kDisplayA)});
    EXPECT_FALSE(harness.model->showElvoTraining.get());
    EXPECT_THAT(harness.linesContaining("Starting training"), IsEmpty());
}

// A display was connected once but none is now, and the device's own trigger is unavailable. The
// remote flag then follows the applied value only if the effective microphone is not internal.
TEST(ApplyVoiceTriggerTest, TheRemoteDisplayFlagFollowsOnlyWithoutAMicrophoneOfTheDevice) {
    for (bool microphone : {false, true}) {
        SCOPED_TRACE(microphone);
        ViewModelHarness harness(
            json{{"voiceTrigger",
                  {{"available", false},
                   {"remoteDisplayEverConnected", true},
                   {"remoteDisplayTriggerEnabled", true}}},
                 {"userDefaults", {{"effectiveMicrophoneInternal", microphone}}}});

        harness.model->applyVoiceTriggerSettings(false);

        EXPECT_FALSE(harness.device().voiceTriggerPreferences().isUserEnabled());
        // The flag starts at true. Without the internal microphone it follows to false, with it
        // the flag stays true, so the loop variable is the expected value.
        EXPECT_EQ(harness.device().voiceTriggerPreferences().isRemoteDisplayTriggerEnabled(),
                  microphone);
    }
}

// The user setting starts off, and one call has to turn on both flags because a display is
// connected at that moment.
TEST(ApplyVoiceTriggerTest, WithADisplayConnectedBothAreWritten) {
    ViewModelHarness harness(json{{"voiceTrigger", {{"userEnabled", false}}},
                                  {"remoteDisplays", {{"connected", {display(kDisplayA)}}}}});
    harness.model->applyVoiceTriggerSettings(true);
    EXPECT_TRUE(harness.device().voiceTriggerPreferences().isUserEnabled());
    EXPECT_TRUE(harness.device().voiceTriggerPreferences().isRemoteDisplayTriggerEnabled());
}

// The assignment only opens a confirmation dialog; the device's setting changes after a confirming
// answer.
void flipAssistantSwitch(PreferencesViewModel& model, bool on) {
    auto pair = model.elvoUserEnabled.get();
    pair->setUserPresentedValue(on);
    model.elvoUserEnabled.set(pair);
}

// Each direction gets its own harness, since the default device has the assistant on and the
// second half needs it off. A declined dialog restores the presented value at once, before the
// queue is run.
TEST(AssistantSwitchTest, AnAnswerThatKeepsTheAssistantAsItIsPutsTheSwitchBack) {
    // Disabling cancelled.
    ViewModelHarness on;
    flipAssistantSwitch(*on.model, false);
    ASSERT_TRUE(on.device().setupDialogs().answer(SimAssistantSetupDialogs::Kind::disable, false));
    EXPECT_TRUE(on.model->elvoUserEnabled.get()->userPresentedValue());
    EXPECT_TRUE(on.device().assistantPreferences().isAssistantEnabled());

    // Enabling cancelled.
    ViewModelHarness off(json{{"assistant", {{"enabled", false}}}});
    flipAssistantSwitch(*off.model, true);
    ASSERT_TRUE(off.device().setupDialogs().answer(SimAssistantSetupDialogs::Kind::enable, false));
    EXPECT_FALSE(off.model->elvoUserEnabled.get()->userPresentedValue());
    // Runs whatever is queued, so that a late write or a second dialog caused by putting the
    // switch back would show in the two counts.
    off.test.runUntilIdle();
    EXPECT_EQ(off.posted, 0);
    EXPECT_EQ(off.device().setupDialogs().presentations().size(), 1u);
}

// Both directions share one harness, so disabling starts from what enabling wrote. The committed
// value comes from the sync after the write, which is why the queue is run after each answer.
TEST(AssistantSwitchTest, ConfirmedChangesAreWrittenAndTheSyncShowsThem) {
    ViewModelHarness harness(json{{"assistant", {{"enabled", false}}}});
    auto& dialogs = harness.device().setupDialogs();
    flipAssistantSwitch(*harness.model, true);
    ASSERT_TRUE(dialogs.answer(SimAssistantSetupDialogs::Kind::enable, true));
    harness.test.runUntilIdle();
    EXPECT_TRUE(harness.device().assistantPreferences().isAssistantEnabled());
    EXPECT_TRUE(harness.model->elvoUserEnabled.get()->committedValue());

    flipAssistantSwitch(*harness.model, false);
    ASSERT_TRUE(dialogs.answer(SimAssistantSetupDialogs::Kind::disable, true));
    harness.test.runUntilIdle();
    EXPECT_FALSE(harness.device().assistantPreferences().isAssistantEnabled());
    EXPECT_FALSE(harness.model->elvoUserEnabled.get()->committedValue());
    EXPECT_FALSE(harness.model->elvoUserEnabled.get()->userPresentedValue());
    // No further confirmation was asked for by the syncs.
    EXPECT_EQ(dialogs.presentations().size(), 2u);
}

// The last row answers 1001 although the deletion would succeed, and both flags still stay false;
// with 1000 the alert is shown for success and failure alike.
TEST(ViewModelDeleteHistoryTest, OnlyTheFirstButtonSetsTheResultFlags) {
    struct Case {
        std::int64_t response;
        // Outcome handed to the simulated deletion; succeeded below is what the model then
        // reports.
        bool succeeds;
        bool shown;
        bool succeeded;
    };
    for (const auto& row : {Case{1000, true, true, true}, Case{1000, false, true, false},
                            Case{1001, true, false, false}}) {
        SCOPED_TRACE(row.response);
        ViewModelHarness harness;
        harness.model->showDeleteHistoryConfirmation();
        ASSERT_TRUE(harness.device().deleteHistory().respond(row.response, row.succeeds));
        EXPECT_EQ(harness.model->showElvoDeleteHistoryResponseAlert.get(), row.shown);
        EXPECT_EQ(harness.model->elvoDeleteHistoryConfirmationSucceeded.get(), row.succeeded);
    }
}

// Displays are asked in set order until one supports the phrase: A says no, B says yes, so a
// report costs two queries. The first pass happens while the harness builds the model, the second
// when the test reports the same displays itself.
TEST(RemoteDisplayTest, TheFirstDisplayWithTheCompactPhraseStopsTheQueries) {
    // In the set's order A comes first; only B supports the compact phrase.
    ViewModelHarness harness(
        json{{"voiceTrigger", {{"remoteDisplayEverConnected", true}}},
             {"remoteDisplays", {{"connected", {display(kDisplayA), display(kDisplayB, true)}}}}});
    auto& model = *harness.model;
    auto& displays = harness.device().remoteDisplays();
    EXPECT_EQ(model.connectedRemoteDisplayIdentifiers.get(),
              (std::set<Uuid>{uuid(kDisplayA), uuid(kDisplayB)}));
    EXPECT_TRUE(model.remoteDisplayEverConnected.get());
    EXPECT_TRUE(model.remoteDisplaySupportsCompactTrigger.get());
    EXPECT_EQ(displays.compactPhraseQueries(), 2);

    // Starts the log counts over, while the query counter keeps running. That is why the change
    // lines go from four to two further down but the queries stay at a total of 4.
    harness.settle();
    model.remoteDeviceBrowserDidChange(*model.remoteDeviceBrowser(),
                                       model.connectedRemoteDisplayIdentifiers.get());
    EXPECT_EQ(harness
                  .linesContaining("remoteDeviceBrowserDidChange(_:connectedDeviceIdentifiers:) "
                                   "#settings compact trigger supported in " +
                                   kDisplayB)
                  .size(),
              1u);
    // Two refreshes, each telling the delegate twice.
    EXPECT_EQ(harness.linesContaining("Preference Store detected a change").size(), 4u);

    // An empty report: one refresh, no query, and the compact flag as it was.
    harness.settle();
    model.remoteDeviceBrowserDidChange(*model.remoteDeviceBrowser(), {});
    EXPECT_THAT(model.connectedRemoteDisplayIdentifiers.get(), IsEmpty());
    // Two queries from the build and two from the report above; the empty report adds none.
    EXPECT_EQ(displays.compactPhraseQueries(), 4);
    EXPECT_TRUE(model.remoteDisplaySupportsCompactTrigger.get());
    EXPECT_EQ(harness.linesContaining("Preference Store detected a change").size(), 2u);
}

// The model is not called directly here. The simulated displays report through the browser, so the
// queue has to run before the model shows a change.
TEST(RemoteDisplayTest, DisplaysComingAndGoingReachTheModelThroughTheBrowser) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto& displays = harness.device().remoteDisplays();

    displays.connect({uuid(kDisplayA), false});
    harness.test.runUntilIdle();
    EXPECT_EQ(model.connectedRemoteDisplayIdentifiers.get(), std::set<Uuid>{uuid(kDisplayA)});
    EXPECT_TRUE(model.remoteDisplayEverConnected.get());
    EXPECT_FALSE(model.remoteDisplaySupportsCompactTrigger.get());

    displays.disconnect(uuid(kDisplayA));
    harness.test.runUntilIdle();
    EXPECT_THAT(model.connectedRemoteDisplayIdentifiers.get(), IsEmpty());
    // Stays true after the last display has gone, because it records that one was ever connected.
    EXPECT_TRUE(model.remoteDisplayEverConnected.get());
}

// Built in steps, because browsers have to be refused before the model asks for one. The profile
// does hold a connected display, so the empty set shows that the model learns of displays through
// the browser alone.
TEST(RemoteDisplayTest, WithoutABrowserNoDisplayIsEverReported) {
    ViewModelHarness harness(ViewModelHarness::unbuilt,
                             json{{"remoteDisplays", {{"connected", {display(kDisplayA)}}}}});
    harness.device().remoteDisplays().setRefuseBrowsers(true);
    harness.buildGraph();
    EXPECT_FALSE(harness.model->remoteDeviceBrowser());
    EXPECT_THAT(harness.model->connectedRemoteDisplayIdentifiers.get(), IsEmpty());
}

}  // namespace
