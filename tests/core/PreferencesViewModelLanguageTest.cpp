/*
 * Picks languages on the view model against a simulated device and checks what the change would
 * switch off, whether the user is asked first and when the language is written. A pick puts a new
 * pair on the model; the loop then runs until idle so that the settings service can answer, and
 * the outcome is read from three flags, the alert and the device's preferences. A table covers the
 * decision, and the tests after it answer the alert, look for the voice sheet, or drop the model
 * while a question is open.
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
using platform::sim::SimAssistantSettings;

// Picks a language as the language row does: a new pair whose committed side is the language
// shown before.
void pick(PreferencesViewModel& model, const std::string& code) {
    // Reads the shown side, not the committed one: going from en-US to fr-FR gives a pair
    // committed to en-US and showing fr-FR.
    auto before = model.selectedLanguageCode.get()->userPresentedValue();
    model.selectedLanguageCode.set(UIState<std::string>::make(before, code));
}

struct Flags {
    std::optional<bool> heyElvo;
    std::optional<bool> remoteDisplay;
    std::optional<bool> multiUser;
    // An unset optional differs from one holding false, so this comparison tells a pick that was
    // never evaluated from one that costs nothing.
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const PreferencesViewModel& model) {
    return {model.confirmLanguageChangeWillDisableHeyElvo.get(),
            model.confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay.get(),
            model.confirmLanguageChangeWillDisableTunebayMultiUser.get()};
}

// One row: a device built from the profile and then adjusted by prepare, and what a single pick
// must lead to on it.
struct LanguageCase {
    std::string name;
    json profile;
    // Runs on the finished harness, for states a row sets on the live store or simulator instead
    // of in its profile.
    std::function<void(ViewModelHarness&)> prepare;
    std::string picked;
    Flags flags;
    bool alert;
    // True when the language has reached the device once the loop is idle; a row that waits at the
    // alert has false here.
    bool applied;
    int queries;  // of the settings service: multi-user, then its languages
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing row would show up as raw bytes.
[[maybe_unused]] void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << row.name;
}

// Expected when the model stops before working out the flags: the language is the current one, or
// the trigger's availability or user setting is unknown.
const Flags kUnset{};
// Expected when the flags were worked out and nothing would be lost, so the change goes through
// with no alert.
const Flags kNone{false, false, false};
const std::function<void(ViewModelHarness&)> kNothing = [](ViewModelHarness&) {};

// Returned by value, so a row can add its own voiceTrigger group without changing the profile of
// another.
json multiUserOn() {
    return {{"settingsService", {{"multiUserVoiceIdentification", true}}}};
}

class LanguageFlagsTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageFlagsTest, FlagsWhatTheChangeWouldSwitchOffAndAsksOnlyThen) {
    const auto& row = GetParam();
    ViewModelHarness harness(row.profile);
    row.prepare(harness);
    auto& model = *harness.model;
    auto& settings = harness.device().assistantSettings();
    // Taken after prepare, so queries answered during setup do not count towards the row.
    const int queriesBefore = settings.queriesAnswered();

    pick(model, row.picked);
    // The multi-user answer arrives through the loop, so the checks below have to wait for it.
    harness.test.runUntilIdle();

    EXPECT_EQ(flagsOf(model), row.flags);
    EXPECT_EQ(model.showLanguageAlert.get(), row.alert);
    // The device starts on en-US, so a row that is not applied must still read that.
    EXPECT_EQ(harness.device().assistantPreferences().languageCode(),
              row.applied ? row.picked : "en-US");
    EXPECT_EQ(settings.queriesAnswered() - queriesBefore, row.queries);
    if (row.alert) {
        // Awaiting the answer, the picker shows the pick.
        EXPECT_EQ(model.selectedLanguageCode.get()->userPresentedValue(), row.picked);
        // The old language stays committed until the alert is answered; a cancel goes back to it.
        EXPECT_EQ(model.selectedLanguageCode.get()->committedValue(), "en-US");
    }
}

// A true flag goes with an alert and no write, three false flags with a write and no alert, and
// unset flags with neither. In NotEnrolledForTheNewLanguage the trigger is on but fr-FR is not
// enrolled, so the first flag is true, the alert shows, en-US stays, and one query finds
// multi-user off. Row names become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Picks, LanguageFlagsTest,
    ::testing::Values(
        LanguageCase{"TheStoresOwnLanguage", json::object(), kNothing, "en-US", kUnset, false,
                     false, 0},
        LanguageCase{"UnknownDeviceAvailability", json::object(),
                     [](ViewModelHarness& h) { h.store->deviceVoiceTriggerAvailable.reset(); },
                     "fr-FR", kUnset, false, false, 0},
        LanguageCase{"UnknownUserTrigger", json::object(),
                     [](ViewModelHarness& h) { h.store->userVoiceTriggerEnabled.reset(); }, "fr-FR",
                     kUnset, false, false, 0},
        // Nothing to lose: written at once; the home-speaker check asks one question only.
        LanguageCase{"TriggerOffAndNoMultiUser",
                     {{"voiceTrigger", {{"userEnabled", false}}}},
                     kNothing,
                     "fr-FR",
                     kNone,
                     false,
                     true,
                     1},
        LanguageCase{"NotEnrolledForTheNewLanguage", json::object(), kNothing, "fr-FR",
                     Flags{true, false, false}, true, false, 1},
        // A display that was ever connected alone makes the device flag count.
        LanguageCase{
            "NotEnrolledWithOnlyARemoteDisplayEver",
            {{"voiceTrigger", {{"available", false}, {"remoteDisplayEverConnected", true}}}},
            kNothing,
            "fr-FR",
            Flags{true, false, false},
            true,
            false,
            1},
        // The remote display loses the trigger the language being left was enrolled for.
        LanguageCase{
            "RemoteDisplayWithoutAMicrophoneOfTheDevice",
            {{"voiceTrigger",
              {{"available", false},
               {"remoteDisplayTriggerEnabled", true},
               {"enrolledLanguages", {"en-US", "fr-FR"}}}},
             {"userDefaults", {{"effectiveMicrophoneInternal", false}}},
             {"remoteDisplays",
              {{"connected", {{{"identifier", "10000000-0000-4000-8000-000000000000"}}}}}}},
            kNothing,
            "fr-FR",
            Flags{false, true, false},
            true,
            false,
            1},
        // Enrolled for the new language only: the display had nothing to lose.
        LanguageCase{
            "RemoteDisplayLeavingAnUnenrolledLanguage",
            {{"voiceTrigger",
              {{"available", false},
               {"remoteDisplayTriggerEnabled", true},
               {"enrolledLanguages", {"fr-FR"}}}},
             {"userDefaults", {{"effectiveMicrophoneInternal", false}}},
             {"remoteDisplays",
              {{"connected", {{{"identifier", "10000000-0000-4000-8000-000000000000"}}}}}}},
            kNothing,
            "fr-FR",
            kNone,
            false,
            true,
            1},
        LanguageCase{"MultiUserWithoutTheNewLanguage",
                     [] {
                         json profile = multiUserOn();
                         // With es-ES enrolled the voice trigger survives, so the first flag is
                         // false. The service's languages lack es-ES, so multi-user alone raises
                         // the alert, after one query for the setting and one for the languages.
                         profile["voiceTrigger"] = {{"enrolledLanguages", {"en-US", "es-ES"}}};
                         return profile;
                     }(),
                     kNothing, "es-ES", Flags{false, false, true}, true, false, 2},
        LanguageCase{"MultiUserWhoseLanguageQueryFails",
                     [] {
                         json profile = multiUserOn();
                         // The same profile as in the last row, so the failing languages query
                         // alone turns an applied change into a question.
                         profile["voiceTrigger"] = {{"enrolledLanguages", {"en-US", "fr-FR"}}};
                         return profile;
                     }(),
                     [](ViewModelHarness& h) {
                         // A failed query counts as the language not being supported, and also as
                         // an answered one, hence two queries in this row.
                         h.device().assistantSettings().setLanguagesOutcome(
                             SimAssistantSettings::Outcome::fail);
                     },
                     "fr-FR", Flags{false, false, true}, true, false, 2},
        LanguageCase{"MultiUserWithTheNewLanguage",
                     [] {
                         json profile = multiUserOn();
                         profile["voiceTrigger"] = {{"enrolledLanguages", {"en-US", "fr-FR"}}};
                         return profile;
                     }(),
                     kNothing, "fr-FR", kNone, false, true, 2}),
    [](const auto& info) { return info.param.name; });

TEST(LanguageAlertTest, ContinueWritesCommitsHidesThenSwitchesVoiceActivationOff) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto& device = harness.device();
    pick(model, "fr-FR");
    harness.test.runUntilIdle();
    ASSERT_TRUE(model.showLanguageAlert.get());
    // Held from before the confirmation: reading fr-FR as committed through this pointer later
    // shows that the same pair was committed in place, not replaced by a new one.
    auto pair = model.selectedLanguageCode.get();

    struct AtHiding {
        std::optional<std::string> language;
        std::string committed;
        bool triggerOn;
    };
    std::optional<AtHiding> atHiding;
    // The snapshot has to be taken inside the callback. Once confirmLanguageChange returns the
    // trigger is already off, and the order of the steps can no longer be seen.
    auto watching = model.showLanguageAlert.publisher().sink([&](bool shown) {
        if (!shown) {
            atHiding =
                AtHiding{device.assistantPreferences().languageCode(), pair->committedValue(),
                         device.voiceTriggerPreferences().isUserEnabled()};
        }
    });

    model.confirmLanguageChange();

    // An assertion that stops the test, because the lines below dereference the snapshot, which
    // stays empty if the alert is never hidden.
    ASSERT_TRUE(atHiding);
    EXPECT_EQ(atHiding->language, "fr-FR");
    EXPECT_EQ(atHiding->committed, "fr-FR");
    // The trigger is still on when the alert goes away and off by the time the call returns, so
    // switching it off comes last.
    EXPECT_TRUE(atHiding->triggerOn);
    EXPECT_FALSE(device.voiceTriggerPreferences().isUserEnabled());
    // fr-FR has never been used: the voice sheet opens for it.
    EXPECT_TRUE(model.showVoiceSheet.get());
}

TEST(LanguageAlertTest, ContinueAfterAHomeSpeakerAlertAlsoSwitchesVoiceActivationOff) {
    json profile = multiUserOn();
    profile["voiceTrigger"] = {{"enrolledLanguages", {"en-US", "es-ES"}}};
    ViewModelHarness harness(profile);
    pick(*harness.model, "es-ES");
    harness.test.runUntilIdle();
    // Only the multi-user flag is set here, yet continuing must still turn the voice trigger off.
    ASSERT_EQ(flagsOf(*harness.model), (Flags{false, false, true}));

    harness.model->confirmLanguageChange();

    EXPECT_FALSE(harness.model->showLanguageAlert.get());
    EXPECT_EQ(harness.device().assistantPreferences().languageCode(), "es-ES");
    EXPECT_FALSE(harness.device().voiceTriggerPreferences().isUserEnabled());
}

TEST(LanguageAlertTest, CancelHidesTheAlertAndShowsTheCommittedLanguageWritingNothing) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    pick(model, "fr-FR");
    harness.test.runUntilIdle();
    ASSERT_TRUE(model.showLanguageAlert.get());
    // Settled before the cancel, so that the zero expected of posted below speaks for the cancel
    // alone.
    harness.settle();

    model.cancelLanguageChange();

    EXPECT_FALSE(model.showLanguageAlert.get());
    EXPECT_EQ(model.selectedLanguageCode.get()->userPresentedValue(), "en-US");
    EXPECT_FALSE(model.showVoiceSheet.get());
    // Gives anything the cancel might have queued a chance to run before the device is checked for
    // writes.
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.posted, 0);
    EXPECT_EQ(harness.device().assistantPreferences().languageCode(), "en-US");
    EXPECT_TRUE(harness.device().voiceTriggerPreferences().isUserEnabled());
}

TEST(LanguageApplyTest, OnlyAFirstTimeLanguageOpensTheVoiceSheet) {
    for (bool used : {false, true}) {
        SCOPED_TRACE(used);
        // With the trigger off there is nothing to lose, so en-GB is applied without an alert and
        // the sheet depends on earlier use alone. A new harness for each turn keeps the first
        // change out of the second.
        ViewModelHarness harness(json{{"voiceTrigger", {{"userEnabled", false}}}});
        if (used) {
            harness.device().speechSynthesisPreferences().markLanguageUsed("en-GB");
        }
        pick(*harness.model, "en-GB");
        harness.test.runUntilIdle();
        EXPECT_EQ(harness.device().assistantPreferences().languageCode(), "en-GB");
        EXPECT_EQ(harness.model->selectedLanguageCode.get()->committedValue(), "en-GB");
        EXPECT_EQ(harness.model->showVoiceSheet.get(), !used);
    }
}

TEST(LanguageApplyTest, TheMultiUserAnswerAfterTheModelIsGoneIsDropped) {
    ViewModelHarness harness;
    pick(*harness.model, "fr-FR");
    // The order is the point: the pick has asked its question, the model goes away, and only then
    // does the loop deliver the answer.
    harness.model.reset();
    harness.store->delegate.reset();
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.device().assistantPreferences().languageCode(), "en-US");
}

}  // namespace
