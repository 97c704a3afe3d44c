/*
 * Covers the voice activation control of the pane: whether it is hidden, a switch or a phrase
 * picker, which label and notice it carries, and the alert and training sheet attached to it. Most
 * tests are tables: a JSON profile describes the device and its accessories, an optional tweak
 * then changes the model, and the view is built from the result. Profile parts are merged, so a
 * case can combine a deaf device with headphones or a display. Label and notice are asked of the
 * view directly and also looked for in the mounted tree where the chosen control shows them.
 */
#include "screens/HeyElvoPreferenceView.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"
#include "tests/screens/TriggerProfiles.h"

namespace {

using namespace elvo::testing;
using namespace elvo::testing::trigger;
using elvo::HeyElvoPreferenceView;
using elvo::PreferencesViewModel;
using Tweak = std::function<void(PreferencesViewModel&)>;

// Builds the view from what the harness holds at this moment. A provider has to be given to the
// pane before the call; otherwise the view gets the empty one.
HeyElvoPreferenceView section(const ScreenHarness& pane) {
    return HeyElvoPreferenceView(pane.model, pane.provider);
}

// --- Visibility: nothing, the switch, or the picker (with its notice) ---

enum class Shown { nothing, switchRow, picker };

// One device state and the control expected for it. The tweak reaches states that the cases make
// on the model itself, such as a value that is still unread or unknown.
struct VisibilityCase {
    const char* name;
    Json profile;
    Tweak tweak;
    Shown shown;
};

class VisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(VisibilityTest, ShowsWhatTheDeviceAndItsConnectionsOffer) {
    const auto& row = GetParam();
    ScreenHarness pane(row.profile);
    // Many cases leave the tweak empty, and calling an empty std::function would throw.
    if (row.tweak) {
        // Applied before mounting, so the first render already sees the changed model.
        row.tweak(*pane.model);
    }
    pane.mount(section(pane));
    // Both controls are looked up in each case, so showing the wrong one fails as surely as
    // showing none.
    bool picker = static_cast<bool>(pane.find(ui::Query::identifier("listen-for-picker")));
    bool toggle = static_cast<bool>(pane.find(ui::Query::kind(ui::Kind::toggle)));
    EXPECT_EQ(picker, row.shown == Shown::picker);
    EXPECT_EQ(toggle, row.shown == Shown::switchRow);
    if (row.shown == Shown::nothing) {
        EXPECT_EQ(pane.outline(), "");
    }
    if (row.shown == Shown::switchRow) {
        // The notice shares a vertical stack with the picker, so the absence of a stack shows that
        // the switch stands alone.
        EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::vstack))) << "a switch has no notice";
    }
}

// Something has to be able to listen: the device, connected or paired headphones, or a display. A
// display that was connected before counts only with a known enrolment, so both false and unknown
// hide the control. An unread trigger state or phrase hides it as well, whatever the device
// offers. Once something listens, the compact phrase decides between picker and switch.
INSTANTIATE_TEST_SUITE_P(
    HeyElvoPreferenceViewTest, VisibilityTest,
    ::testing::Values(
        VisibilityCase{"TriggerStateUnread",
                       {},
                       [](PreferencesViewModel& m) { m.proxyVoiceTriggerEnabled.set(nullptr); },
                       Shown::nothing},
        VisibilityCase{"PhraseUnread",
                       {},
                       [](PreferencesViewModel& m) { m.proxyVoiceTriggerPhrase.set(nullptr); },
                       Shown::nothing},
        VisibilityCase{"NothingCanListenThoughTheCompactPhraseIsThere",
                       deviceCannotListen(),
                       {},
                       Shown::nothing},
        VisibilityCase{
            "DeviceTriggerUnknown", deviceTriggerUnavailable(),
            [](PreferencesViewModel& m) { m.deviceVoiceTriggerAvailable.set(std::nullopt); },
            Shown::nothing},
        VisibilityCase{"DisplayBeforeWithoutEnrolment",
                       merged({deviceTriggerUnavailable(), displayBefore(false)}),
                       {},
                       Shown::nothing},
        VisibilityCase{
            "DisplayBeforeWithEnrolmentUnknown",
            merged({deviceTriggerUnavailable(), displayBefore(true)}),
            [](PreferencesViewModel& m) { m.satEnrolledForCurrentLanguage.set(std::nullopt); },
            Shown::nothing},
        VisibilityCase{"DisplayBeforeWithEnrolment",
                       merged({deviceTriggerUnavailable(), displayBefore(true)}),
                       {},
                       Shown::picker},
        VisibilityCase{"DeviceListens", {}, {}, Shown::picker},
        VisibilityCase{"HeadphonesConnected",
                       merged({deviceTriggerUnavailable(), headphones(true)}),
                       {},
                       Shown::picker},
        VisibilityCase{
            "HeadphonesPaired", merged({deviceTriggerUnavailable(), paired(2)}), {}, Shown::picker},
        VisibilityCase{"DisplayConnected",
                       merged({deviceTriggerUnavailable(), display(true)}),
                       {},
                       Shown::picker},
        VisibilityCase{"NoCompactPhrase", noCompactPhrase(), {}, Shown::switchRow}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The switch's label ---

struct LabelCase {
    const char* name;
    Json profile;
    // Optional, as in the visibility cases; used to make the device's own ability unknown.
    Tweak tweak;
    // Key of the expected label. It is resolved through the harness for the device in question,
    // because the text depends on the device's style.
    const char* key;
};

class SwitchLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SwitchLabelTest, NamesWhatListens) {
    const auto& row = GetParam();
    ScreenHarness pane(row.profile);
    if (row.tweak) {
        row.tweak(*pane.model);
    }
    auto expected = pane.deviceText(row.key);
    // Asked of a view that is not mounted, which works for compact profiles too, where the label
    // never gets onto a switch.
    EXPECT_EQ(section(pane).voiceActivationToggleLabel(), expected);
    // Only a device without the compact trigger shows the switch; the others show the picker. So
    // the label is compared on screen just for those cases.
    if (!pane.store->isCompactVoiceTriggerAvailable()) {
        pane.mount(section(pane));
        auto toggle = pane.find(ui::Query::kind(ui::Kind::toggle));
        ASSERT_TRUE(toggle);
        EXPECT_EQ(toggle->label(), expected);
    }
}

// Unknown is not the same as unavailable. The cases using this expect the plain device label, even
// with a display connected, because the accessory labels need a device known not to listen.
const Tweak deviceTriggerUnknown = [](PreferencesViewModel& m) {
    m.deviceVoiceTriggerAvailable.set(std::nullopt);
};

// Two families of keys, chosen by the compact phrase. Within each, a device that listens gets the
// plain label; otherwise the accessories decide. For paired headphones, paired(1) leads to the
// EARLO label and paired(2) to the generic one. Without the compact phrase, a display alone has a
// label of its own, but a display together with headphones falls back to the generic one.
INSTANTIATE_TEST_SUITE_P(
    HeyElvoPreferenceViewTest, SwitchLabelTest,
    ::testing::Values(
        LabelCase{"CompactDeviceListens", {}, {}, "VOICE_ACTIVATION_PHRASE_TITLE"},
        LabelCase{
            "CompactDeviceUnknown", {}, deviceTriggerUnknown, "VOICE_ACTIVATION_PHRASE_TITLE"},
        LabelCase{"CompactEarloOnly",
                  merged({deviceTriggerUnavailable(), paired(1)}),
                  {},
                  "VOICE_ACTIVATION_PHRASE_TITLE_EARLO"},
        LabelCase{"CompactOtherDevices",
                  merged({deviceTriggerUnavailable(), paired(2)}),
                  {},
                  "VOICE_ACTIVATION_PHRASE_TITLE_GENERIC_DEVICES"},
        LabelCase{"DeviceListens", noCompactPhrase(), {}, "PREFS_CHECKBOX_HEY_ELVO"},
        LabelCase{"DeviceUnknownIsNoVariant", merged({noCompactPhrase(), display(false)}),
                  deviceTriggerUnknown, "PREFS_CHECKBOX_HEY_ELVO"},
        LabelCase{"EarloOnly",
                  merged({noCompactPhrase(), deviceTriggerUnavailable(), paired(1)}),
                  {},
                  "PREFS_CHECKBOX_HEY_ELVO_EARLO"},
        LabelCase{"DisplayWithoutHeadphones",
                  merged({noCompactPhrase(), deviceTriggerUnavailable(), display(false)}),
                  {},
                  "PREFS_CHECKBOX_HEY_ELVO_VISTABOX"},
        LabelCase{"DisplayAndHeadphones",
                  merged({noCompactPhrase(), deviceTriggerUnavailable(), display(false),
                          headphones(false)}),
                  {},
                  "PREFS_CHECKBOX_HEY_ELVO_GENERIC_DEVICES"},
        LabelCase{"NoDisplay",
                  merged({noCompactPhrase(), deviceTriggerUnavailable(), paired(2)}),
                  {},
                  "PREFS_CHECKBOX_HEY_ELVO_GENERIC_DEVICES"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeyElvoPreferenceViewTest, AKeyTheStyleHasNoTextForGivesAnEmptySwitchLabel) {
    auto profile = noCompactPhrase();
    // Null removes the text for this one key from the device's style. The view must cope with that
    // without showing the key itself to the user.
    profile["voiceTriggerStyle"]["texts"]["PREFS_CHECKBOX_HEY_ELVO"] = nullptr;
    ScreenHarness pane(profile);
    EXPECT_EQ(section(pane).voiceActivationToggleLabel(), "");
}

// --- The notice under the picker ---

struct NoticeCase {
    // Besides a real text key, the key field can hold nullptr for no notice, or the headphoneText
    // marker for the one text that is filled in with a name.
    const char* name;
    Json profile;
    Tweak tweak;
    const char* key;  // nullptr: no notice
};

class NoticeTest : public ::testing::TestWithParam<NoticeCase> {};

// The headphone text: the device text's format, filled with the headphones' name as plain text.
const char* const headphoneText = "headphone text";

TEST_P(NoticeTest, SaysWhatTheChosenPhraseNeeds) {
    const auto& row = GetParam();
    ScreenHarness pane(row.profile);
    if (row.tweak) {
        row.tweak(*pane.model);
    }
    // Stays empty for a null key, which is how the view says that there is no notice.
    std::string expected;
    // Compares pointers and not characters. That works because the cases use this very constant; a
    // literal with the same wording would not be sure to match.
    if (row.key == headphoneText) {
        // The headphones' name itself contains "%@". It has to survive as plain text, which shows
        // that the name is inserted once and not read as a format again.
        expected = "Kai's Earlo %@ can only listen for \"Hey Elvo\".";
    } else if (row.key) {
        expected = pane.deviceText(row.key);
    }
    EXPECT_EQ(section(pane).voiceActivationNotice(), expected);
    pane.mount(section(pane));
    // The line can be looked for only when there is a notice and the picker is shown. If the
    // picker is hidden, only the answer of the method is checked.
    if (!expected.empty() && pane.find(ui::Query::identifier("listen-for-picker"))) {
        auto line = pane.find(ui::Query::label(expected));
        ASSERT_TRUE(line) << pane.outline();
        // The style is part of the check. The missing line limit matters because these sentences
        // are long and would be cut off otherwise.
        EXPECT_EQ(ui::renderText(*line), "Text " + ui::quotedText(expected) +
                                             " font=subheadline foreground=gray lineLimit=none\n");
    }
}

// Expected with the compact phrase when the device cannot listen but headphones able to hear that
// phrase are connected or paired.
const char* const externalAudio = "VOICE_ACTIVATION_MUST_USE_EXTERNAL_AUDIO_NOTICE_HEADPHONE";
// Expected with the compact phrase when a display is connected, or was before, and no headphones
// are connected.
const char* const compactCombined = "VOICE_ACTIVATION_JE_MUST_USE_EXTERNAL_AUDIO_NOTICE_COMBINED";

// The order of the checks shows in the cases. An off trigger silences everything else. With the
// full phrase, a notice comes only if nothing connected can listen. With the compact phrase, a
// display that lacks it wins over headphones that have it, and headphones that lack it cause a
// notice even though the device listens. An unknown pairing gives no notice, since nothing certain
// could be said.
INSTANTIATE_TEST_SUITE_P(
    HeyElvoPreferenceViewTest, NoticeTest,
    ::testing::Values(
        NoticeCase{"OffWhateverIsConnected",
                   merged({triggerOff(), deviceCannotListen(), display(false), headphones(false)}),
                   {},
                   nullptr},
        NoticeCase{"FullPhraseNothingListens",
                   merged({deviceCannotListen(), paired(2)}),
                   {},
                   "VOICE_ACTIVATION_HE_MUST_USE_EXTERNAL_AUDIO_NOTICE_COMBINED"},
        NoticeCase{"FullPhraseDeviceListens", {}, {}, nullptr},
        NoticeCase{
            "FullPhraseHeadphones", merged({deviceCannotListen(), headphones(false)}), {}, nullptr},
        NoticeCase{"CompactDisplayWithoutCompact",
                   merged({phrase(1), deviceCannotListen(), display(false), headphones(true)}),
                   {},
                   "VOICE_ACTIVATION_VISTABOX_UNSUPPORTED"},
        NoticeCase{"CompactDisplayNoHeadphones",
                   merged({phrase(1), deviceCannotListen(), display(true)}),
                   {},
                   compactCombined},
        NoticeCase{"CompactDisplayHeadphonesWithoutCompact",
                   merged({phrase(1), deviceCannotListen(), display(true), headphones(false)}),
                   {},
                   headphoneText},
        NoticeCase{"CompactDisplayCompactHeadphones",
                   merged({phrase(1), deviceCannotListen(), display(true), headphones(true)}),
                   {},
                   externalAudio},
        NoticeCase{"CompactHeadphonesWithoutCompactDeviceListens",
                   merged({phrase(1), headphones(false)}),
                   {},
                   headphoneText},
        NoticeCase{"CompactCompactHeadphonesDeviceListens",
                   merged({phrase(1), headphones(true)}),
                   {},
                   nullptr},
        NoticeCase{"CompactCompactHeadphonesDeviceDeaf",
                   merged({phrase(1), deviceCannotListen(), headphones(true)}),
                   {},
                   externalAudio},
        NoticeCase{"CompactPairedDeviceDeaf",
                   merged({phrase(1), deviceCannotListen(), paired(2)}),
                   {},
                   externalAudio},
        NoticeCase{
            "CompactPairedUnknown", merged({phrase(1), deviceCannotListen(), paired(2)}),
            [](PreferencesViewModel& m) { m.pairedVoiceTriggerCapableHeadphone.set(std::nullopt); },
            nullptr},
        NoticeCase{"CompactDisplayBeforeEnrolled",
                   merged({phrase(1), deviceCannotListen(), displayBefore(true), paired(2)}),
                   {},
                   compactCombined},
        NoticeCase{"CompactDeviceListens", phrase(1), {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The profile has the compact phrase chosen and headphones that lack it, so the golden outline
// contains the picker and its notice together.
TEST(HeyElvoPreferenceViewTest, ThePickerOffersThePhrasesInItsOrderAndEditsOnlyThePresentedValue) {
    ScreenHarness pane(merged({phrase(1), headphones(false)}));
    pane.mount(section(pane));
    EXPECT_TRUE(matchesGolden("trigger-phrase-picker-with-notice", pane.outline()));

    auto picker = pane.find(ui::Query::identifier("listen-for-picker"));
    // Picks the off entry as a user would. The pick edits the presented value, and the model's
    // validation does the rest.
    ASSERT_TRUE(
        ui::pick(*pane.runtime, picker, elvo::PreferencesViewModel::voiceActivationPhraseOff));
    // The validation took it from there: voice activation goes off through the store.
    pane.settle();
    // Checked at both ends: the simulated device's stored preference is off, and the model has
    // committed the off phrase. A picker that only changed its own display would fail here.
    EXPECT_FALSE(pane.device().voiceTriggerPreferences().isUserEnabled());
    EXPECT_EQ(pane.model->proxyVoiceTriggerPhrase.get()->committedValue(),
              elvo::PreferencesViewModel::voiceActivationPhraseOff);
}

// The control stays visible but disabled, both when the assistant is off and when its state is
// unknown. The picker and the switch are checked separately because they are different nodes.
TEST(HeyElvoPreferenceViewTest, AnAssistantThatIsOffOrUnreadDisablesTheControl) {
    ScreenHarness pane(Json{{"assistant", {{"enabled", false}}}});
    pane.mount(section(pane));
    EXPECT_FALSE(pane.find(ui::Query::identifier("listen-for-picker"))->isEnabled());

    pane.model->elvoUserEnabled.set(nullptr);
    pane.settle();
    // Looked up again after the re-render, so that the check is made on the current tree.
    auto picker = pane.find(ui::Query::identifier("listen-for-picker"));
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isEnabled());
    // A disabled picker has to refuse the choice as well, not just look disabled.
    EXPECT_FALSE(ui::pick(*pane.runtime, picker, std::uint64_t{1}));

    // A second pane is needed because picker or switch is decided by the device profile. Here the
    // pair is made null before mounting, so the first render is covered too.
    ScreenHarness switchPane(noCompactPhrase());
    switchPane.model->elvoUserEnabled.set(nullptr);
    switchPane.mount(section(switchPane));
    EXPECT_FALSE(switchPane.find(ui::Query::kind(ui::Kind::toggle))->isEnabled());
}

// The alert is driven by the model's flag and attached to the switch. Its button has to clear that
// flag, or the alert would return with the next render.
TEST(HeyElvoPreferenceViewTest, TheSwitchCarriesTheClamshellAlertWhoseButtonClosesIt) {
    ScreenHarness pane(noCompactPhrase());
    pane.mount(section(pane));
    pane.model->showClamshellAlert.set(true);
    pane.settle();
    EXPECT_TRUE(matchesGolden("trigger-switch-clamshell-alert", pane.outline()));
    ASSERT_TRUE(ui::pressAlertButton(*pane.runtime, pane.deviceText("PREFS_ALERT_CLOSE_BUTTON")));
    // The flag is already false before the settle, as the button writes it directly. The
    // presentation goes away with the render that follows.
    EXPECT_FALSE(pane.model->showClamshellAlert.get());
    pane.settle();
    EXPECT_TRUE(pane.runtime->presentations().empty());
}

TEST(HeyElvoPreferenceViewTest, GivenAlertLabelsAreShownAsTheyAre) {
    ScreenHarness pane;
    // Passes title, message and button text explicitly instead of leaving them to the view. The
    // title looks like a key on purpose: it has to appear unchanged, without a lookup.
    pane.mount(HeyElvoPreferenceView(pane.model, {}, "LID_CLOSED", "Open it.", "Close"));
    pane.model->showClamshellAlert.set(true);
    pane.settle();
    // The alert was the last thing presented, so it is at the back of the list.
    auto alert = pane.runtime->presentations().back();
    EXPECT_EQ(alert->label(), "LID_CLOSED");
    EXPECT_EQ(alert->slot(ui::Slot::message)->text(), "Open it.");
    EXPECT_TRUE(ui::pressAlertButton(*pane.runtime, "Close"));
}

// A provider state and the icon that the alert should show for it, written as the outline of the
// icon node.
struct IconCase {
    const char* name;
    std::optional<bool> bvEnabled;  // nothing: no provider
    const char* icon;
};

class DialogIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(DialogIconTest, TheAlertsIconFollowsTheIntelligenceFeature) {
    const auto& row = GetParam();
    ScreenHarness pane;
    if (row.bvEnabled) {
        // The result can be dropped, because the pane keeps the provider and the section is built
        // from there. This has to come before the mount below.
        pane.giveProvider(*row.bvEnabled);
    }
    pane.mount(section(pane));
    pane.model->showClamshellAlert.set(true);
    pane.settle();
    auto icon = pane.runtime->presentations().back()->slot(ui::Slot::icon);
    ASSERT_TRUE(icon);
    EXPECT_EQ(ui::renderText(*icon), row.icon);
}

// A feature that is off gives the same bundled asset as no provider at all. Only when it is on
// does the icon come from the platform.
INSTANTIATE_TEST_SUITE_P(
    HeyElvoPreferenceViewTest, DialogIconTest,
    ::testing::Values(
        IconCase{"NoProvider", std::nullopt, "Image \"extension-icon\" source=asset\n"},
        IconCase{"IntelligenceOff", false, "Image \"extension-icon\" source=asset\n"},
        IconCase{"IntelligenceOn", true,
                 "Image \"assistant UI library: new assistant experience icon, large\" "
                 "source=platform\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeyElvoPreferenceViewTest, TheTrainingSheetHangsOnTheControlAndShowsTheTrainingView) {
    ScreenHarness pane;
    // Without a started flow the training view has no controller to host and stays empty, so the
    // search for the native host below would fail.
    ASSERT_TRUE(pane.coordinator->initiateTrainingFlow(false, {}, nullptr));
    pane.mount(section(pane));
    pane.model->showElvoTraining.set(true);
    pane.settle();
    auto shown = pane.runtime->presentations();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->kind(), ui::Kind::sheet);
    // Searches inside the sheet and not in the whole tree, so a native host elsewhere in the pane
    // could not satisfy it.
    EXPECT_TRUE(ui::find(shown[0], ui::Query::kind(ui::Kind::nativeHost)));
    ASSERT_TRUE(ui::dismiss(*pane.runtime));
    // Dismissing has to write back to the model. A flag left true would describe a sheet that is
    // no longer there.
    EXPECT_FALSE(pane.model->showElvoTraining.get());
}

}  // namespace
