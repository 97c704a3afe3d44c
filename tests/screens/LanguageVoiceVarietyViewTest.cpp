/*
 * Tests the language and voice rows by picking a language, pressing alert buttons and opening the
 * voice sheet, then comparing the view model, the device's preferences and the rendered
 * presentations. A pick first puts a new committed and presented pair in the model; settling then
 * lets the change run, which either writes the language to the device or raises an alert that
 * waits for an answer. Which of the two happens depends on the JSON the ScreenHarness starts from.
 * The alert's wording is checked separately, by setting the model's flags and calling the view
 * without mounting it.
 */
#include "screens/LanguageVoiceVarietyView.h"

#include <gtest/gtest.h>

#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::LanguageVoiceVarietyView;
using elvo::PreferencesViewModel;
using elvo::UIState;

// Every language enrolled and used before: a pick goes through without an alert or the sheet.
Json quietLanguages() {
    Json all = Json::array({"en-US", "en-GB", "fr-FR", "de-DE", "es-ES"});
    return {{"voiceTrigger", {{"enrolledLanguages", all}}},
            {"speechSynthesis", {{"languagesUsed", all}}}};
}

// Takes the harness's model and provider as they are at the call, so a test that needs a provider
// must give it to the harness first.
LanguageVoiceVarietyView rows(const ScreenHarness& pane) {
    return LanguageVoiceVarietyView(pane.model, pane.provider);
}

// Looks the picker up afresh on each call, so a check after settle() reads the current tree. The
// result is null when the language row is not shown.
ui::ElementRef languagePicker(const ScreenHarness& pane) {
    return pane.find(ui::Query::identifier("language-picker"));
}

TEST(LanguageVoiceVarietyViewTest, APickHandsTheViewModelANewPairAndRegistersItsUndo) {
    ScreenHarness pane(quietLanguages());
    pane.mount(rows(pane));
    // Held so the test can prove that a pick assigns a new pair instead of altering this one in
    // place.
    auto before = pane.model->selectedLanguageCode.get();
    ASSERT_TRUE(ui::pick(*pane.runtime, languagePicker(pane), std::string("fr-FR")));
    auto pair = pane.model->selectedLanguageCode.get();
    EXPECT_NE(pair, before);
    // Before settling, the pair still records the move: en-US is committed while fr-FR is only
    // presented. The device's language is read after settle().
    EXPECT_EQ(pair->committedValue(), "en-US");
    EXPECT_EQ(pair->userPresentedValue(), "fr-FR");
    EXPECT_EQ(pane.undo->count(), 1u);
    EXPECT_EQ(pane.undo->undoActionTitle(), "LANGUAGE_UNDO");

    // The hook ran the change: nothing to confirm, so it is written.
    pane.settle();
    EXPECT_EQ(pane.device().assistantPreferences().languageCode(), "fr-FR");
    EXPECT_EQ(languagePicker(pane)->selection()->description(), "\"fr-FR\"");

    // The undo assigns a pair of the earlier code, and the change runs again for it.
    ASSERT_TRUE(pane.undo->undo());
    pair = pane.model->selectedLanguageCode.get();
    EXPECT_EQ(pair->committedValue(), "en-US");
    EXPECT_EQ(pair->userPresentedValue(), "en-US");
    pane.settle();
    EXPECT_EQ(pane.device().assistantPreferences().languageCode(), "en-US");
    // Undoing used up the one registered action and did not register another, so there is no redo.
    EXPECT_EQ(pane.undo->count(), 0u);
}

TEST(LanguageVoiceVarietyViewTest, PickingTheLanguageShownChangesNothing) {
    ScreenHarness pane(quietLanguages());
    pane.mount(rows(pane));
    auto before = pane.model->selectedLanguageCode.get();
    // The pick itself succeeds, yet the model must keep the very same pair. Replacing it, even
    // with equal values, would run a needless change and fail the next check.
    ASSERT_TRUE(ui::pick(*pane.runtime, languagePicker(pane), std::string("en-US")));
    EXPECT_EQ(pane.model->selectedLanguageCode.get(), before);
    EXPECT_EQ(pane.undo->count(), 0u);
}

TEST(LanguageVoiceVarietyViewTest, WithoutAnUndoProxyThePickStillGoesThrough) {
    ScreenHarness pane(quietLanguages());
    // Mounts through the runtime directly instead of pane.mount(), which is what leaves the view
    // without an undo proxy.
    pane.runtime = ui::Runtime::mount(rows(pane));
    ASSERT_TRUE(ui::pick(*pane.runtime, languagePicker(pane), std::string("de-DE")));
    pane.settle();
    EXPECT_EQ(pane.device().assistantPreferences().languageCode(), "de-DE");
}

TEST(LanguageVoiceVarietyViewTest, AChangeThatWouldSwitchOffHeyElvoAsksFirst) {
    ScreenHarness pane;  // only English (United States) is enrolled
    pane.mount(rows(pane));
    ASSERT_TRUE(ui::pick(*pane.runtime, languagePicker(pane), std::string("fr-FR")));
    pane.settle();
    ASSERT_TRUE(pane.model->showLanguageAlert.get());
    EXPECT_TRUE(
        matchesGolden("language-alert", ui::renderText(*pane.runtime->presentations().back())));

    // Cancel puts the language back.
    ASSERT_TRUE(ui::pressAlertButton(*pane.runtime, pane.deviceText("PREFS_ALERT_CANCEL_BUTTON")));
    pane.settle();
    EXPECT_FALSE(pane.model->showLanguageAlert.get());
    EXPECT_EQ(pane.model->selectedLanguageCode.get()->userPresentedValue(), "en-US");
    EXPECT_EQ(pane.device().assistantPreferences().languageCode(), "en-US");

    // Continue changes it and switches voice activation off.
    ASSERT_TRUE(ui::pick(*pane.runtime, languagePicker(pane), std::string("fr-FR")));
    pane.settle();
    ASSERT_TRUE(
        ui::pressAlertButton(*pane.runtime, pane.deviceText("PREFS_ALERT_CONTINUE_BUTTON")));
    pane.settle();
    EXPECT_EQ(pane.device().assistantPreferences().languageCode(), "fr-FR");
    EXPECT_FALSE(pane.device().voiceTriggerPreferences().isUserEnabled());
}

// One row of the alert wording table. The flags are optional because the model can hold one that
// is not yet known, which differs from false.
struct MessageCase {
    const char* name;
    std::optional<bool> multiUser, heyElvo, remoteDisplay;
    const char* key;  // nullptr: the empty message
    bool formatted;
};

class LanguageAlertMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(LanguageAlertMessageTest, SaysWhatTheChangeSwitchesOff) {
    const auto& row = GetParam();
    ScreenHarness pane;
    auto& model = *pane.model;
    model.confirmLanguageChangeWillDisableTunebayMultiUser.set(row.multiUser);
    model.confirmLanguageChangeWillDisableHeyElvo.set(row.heyElvo);
    model.confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay.set(row.remoteDisplay);
    // Changes the presented half of the existing pair in place. The alert names the presented
    // language, so this is where "French (France)" comes from.
    model.selectedLanguageCode.get()->setUserPresentedValue("fr-FR");
    std::string expected;
    if (row.key) {
        expected = pane.deviceText(row.key);
        if (row.formatted) {
            // Only rows whose text holds the placeholder may set formatted: if "%@" were absent,
            // find() would return npos and replace() would throw std::out_of_range.
            expected.replace(expected.find("%@"), 2, "French (France)");
        }
    }
    EXPECT_EQ(rows(pane).languageAlertMessage(), expected);
}

// Multi-user decides first: with the device flag it gives the combined text, with only the remote
// display flag the multi-user text. Without multi-user, either voice flag alone gives the same
// plain text. A single unknown flag empties the message, even when the other two are true.
INSTANTIATE_TEST_SUITE_P(
    LanguageVoiceVarietyViewTest, LanguageAlertMessageTest,
    ::testing::Values(MessageCase{"MultiUserAndDevice", true, true, false,
                                  "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_HEY_ELVO_MULTI_USER", true},
                      MessageCase{"MultiUserAndRemoteDisplay", true, false, true,
                                  "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_MULTI_USER", true},
                      MessageCase{"Device", false, true, false,
                                  "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_HEY_ELVO", false},
                      MessageCase{"RemoteDisplayAlone", false, false, true,
                                  "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_HEY_ELVO", false},
                      MessageCase{"Nothing", false, false, false, nullptr, false},
                      MessageCase{"AFlagUnknown", true, std::nullopt, true, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageVoiceVarietyViewTest, AnAssistantThatIsOffDisablesThePickerAndTheButtonOnly) {
    ScreenHarness pane(Json{{"assistant", {{"enabled", false}}}});
    pane.mount(rows(pane));
    EXPECT_FALSE(languagePicker(pane)->isEnabled());
    // The button is disabled along with the picker, but the voice row itself stays, as the label
    // check below shows.
    EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::button))->isEnabled());
    EXPECT_TRUE(pane.find(ui::Query::label("Voice")));
}

TEST(LanguageVoiceVarietyViewTest, RowsWaitForWhatTheyShow) {
    ScreenHarness pane;
    pane.model->elvoUserEnabled.set(nullptr);
    pane.mount(rows(pane));
    // No language row, but the voice row, its button disabled.
    EXPECT_FALSE(languagePicker(pane));
    EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::button))->isEnabled());

    // A second harness removes the data behind both rows at once: no language codes and no
    // selected voice leave just an empty group.
    ScreenHarness withoutCodes;
    withoutCodes.model->supportedLanguageCodes.set(std::nullopt);
    withoutCodes.model->selectedVoiceInfo.set(nullptr);
    withoutCodes.mount(rows(withoutCodes));
    EXPECT_EQ(withoutCodes.outline(), "Group\n");
}

TEST(LanguageVoiceVarietyViewTest, TheVoiceRowShowsTheDownloadOfTheCommittedVoiceOnly) {
    // Manual mode leaves the download in progress until the test reports or finishes it, so the
    // ring can be examined halfway.
    ScreenHarness pane(
        Json{{"assistant", {{"outputVoice", {{"name", "Nicky"}, {"language", "en-US"}}}}},
             {"voiceDownloads", {{"mode", "manual"}}}});
    pane.mount(rows(pane));
    // The sync started the selected voice's download.
    EXPECT_TRUE(pane.find(ui::Query::kind(ui::Kind::progressView)));
    pane.device().voiceAssets().reportProgress({"Nicky", "en-US"}, 50);
    pane.settle();
    EXPECT_TRUE(matchesGolden("language-and-voice-rows-downloading", pane.outline()));

    // A download of a voice picked in the sheet but not committed has no ring in the row.
    pane.device().voiceAssets().finishDownload({"Nicky", "en-US"});
    pane.settle();
    // The ring must be gone before the next step, or the final check could not tell Nicky's
    // finished download from Aaron's.
    ASSERT_FALSE(pane.find(ui::Query::kind(ui::Kind::progressView)));
    // Progress is keyed by voice name. Aaron is not the committed voice, Nicky, so the entry must
    // not bring the ring back.
    pane.model->voiceDownloadProgress.set({{"Aaron", 0.5f}});
    pane.settle();
    EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::progressView)));
}

TEST(LanguageVoiceVarietyViewTest, TheButtonOpensTheVoiceSheetWhichAlsoOpensFromOutside) {
    ScreenHarness pane;
    pane.mount(rows(pane));
    ASSERT_TRUE(ui::tap(*pane.runtime, ui::Query::kind(ui::Kind::button)));
    EXPECT_TRUE(pane.model->showVoiceSheet.get());
    pane.settle();
    ASSERT_EQ(pane.runtime->presentations().size(), 1u);
    ASSERT_TRUE(ui::dismiss(*pane.runtime));
    // Dismissing clears the flag at once, while the presentation itself is checked only after
    // settling. If the flag stayed true, the sheet would have cause to appear again.
    EXPECT_FALSE(pane.model->showVoiceSheet.get());
    pane.settle();
    EXPECT_TRUE(pane.runtime->presentations().empty());

    pane.model->showVoiceSheet.set(true);  // a deep link
    pane.settle();
    EXPECT_EQ(pane.runtime->presentations().size(), 1u);
}

TEST(LanguageVoiceVarietyViewTest, TheLanguageAlertsIconFollowsTheIntelligenceFeature) {
    ScreenHarness pane;
    pane.giveProvider(true);
    pane.mount(rows(pane));
    // Raises the alert by its flag alone, with no language change pending, so that only the icon
    // is under test.
    pane.model->showLanguageAlert.set(true);
    pane.settle();
    EXPECT_EQ(ui::renderText(*pane.runtime->presentations().back()->slot(ui::Slot::icon)),
              "Image \"assistant UI library: new assistant experience icon, large\" "
              "source=platform\n");
}

}  // namespace
