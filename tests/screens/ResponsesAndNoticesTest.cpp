/*
 * Checks the spoken-response picker, the message shown when the assistant is restricted, and the
 * placard at the top of the pane. Each test prepares a ScreenHarness, mounts one view and compares
 * its text outline, in full or with a golden file. State the picker depends on is set on the view
 * model before mounting, so that the first render already shows it.
 */
#include <gtest/gtest.h>

#include "screens/ElvoHeroPlacardView.h"
#include "screens/ElvoResponsesView.h"
#include "screens/ElvoUseRestrictedView.h"
#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::ElvoHeroPlacardView;
using elvo::ElvoResponsesView;
using elvo::ElvoUseRestrictedView;
using elvo::UIState;
using Mode = platform::services::KXUseDeviceSpeakerForTTS;

// The model lists automatic alone, yet the golden outline is expected to hold the view's own three
// options.
TEST(ElvoResponsesViewTest, OffersSpokenAutomaticSilentWhateverTheViewModelLists) {
    ScreenHarness pane;
    pane.model->voiceFeedbackOptions.set(std::vector{Mode::automatic});
    pane.mount(ElvoResponsesView{pane.model});
    EXPECT_TRUE(matchesGolden("spoken-responses", pane.outline()));

    ASSERT_TRUE(ui::pick(*pane.runtime, ui::Query::identifier("elvo-response-picker"),
                         Mode::preferSilentResponses));
    // The view model writes the presented value; nothing else is registered.
    EXPECT_EQ(pane.device().assistantPreferences().voiceFeedbackMode(),
              Mode::preferSilentResponses);
    // Unlike a pick in the voice sheet, a pick here leaves nothing on the pane's undo stack.
    EXPECT_EQ(pane.undo->count(), 0u);
}

TEST(ElvoResponsesViewTest, AnUnknownPresentedModeSelectsNoOption) {
    ScreenHarness pane;
    // None of the options carries the value 7. The picker must keep it as its selection, described
    // as "7", without marking a row.
    pane.model->selectedElvoResponse.set(UIState<Mode>::make(static_cast<Mode>(7)));
    pane.mount(ElvoResponsesView{pane.model});
    auto picker = pane.find(ui::Query::identifier("elvo-response-picker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->selection()->description(), "7");
    EXPECT_EQ(ui::renderText(*picker).find("selected"), std::string::npos);
}

// Tells two outcomes apart: with the assistant off the picker is there but disabled, while a null
// pair for either the assistant's state or the response mode leaves only the empty stack.
TEST(ElvoResponsesViewTest, ThePickerNeedsBothPairsAndACommittedAssistant) {
    ScreenHarness off(Json{{"assistant", {{"enabled", false}}}});
    off.mount(ElvoResponsesView{off.model});
    EXPECT_FALSE(off.find(ui::Query::identifier("elvo-response-picker"))->isEnabled());

    ScreenHarness unread;
    unread.model->elvoUserEnabled.set(nullptr);
    unread.mount(ElvoResponsesView{unread.model});
    EXPECT_EQ(unread.outline(), "VStack alignment=leading\n");

    ScreenHarness noMode;
    noMode.model->selectedElvoResponse.set(nullptr);
    noMode.mount(ElvoResponsesView{noMode.model});
    EXPECT_EQ(noMode.outline(), "VStack alignment=leading\n");
}

struct ReasonCase {
    std::int64_t reason;
    const char* key;
};

class RestrictionMessageTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(RestrictionMessageTest, TellsWhyTheAssistantCannotBeUsed) {
    ScreenHarness pane;
    pane.mount(ElvoUseRestrictedView{GetParam().reason});
    // The message is looked up in the device's own strings, so the test does not depend on the
    // language. Comparing the whole outline also fixes the style and rules out a second element.
    EXPECT_EQ(pane.outline(),
              "Text " + ui::quotedText(pane.device().strings()->localizedString(GetParam().key)) +
                  " foreground=secondary font=subheadline\n");
}

// Reasons 2 and 3 have messages of their own; 1, 4 and -1 cover the general one on both sides of
// them. Zero is left out because it shows no text and has its own test below.
INSTANTIATE_TEST_SUITE_P(ElvoUseRestrictedViewTest, RestrictionMessageTest,
                         ::testing::Values(ReasonCase{2, "ELVO_USE_RESTRICTED_MDM_MESSAGE"},
                                           ReasonCase{
                                               3, "ELVO_USE_RESTRICTED_PARENTAL_CONTROLS_MESSAGE"},
                                           ReasonCase{1, "ELVO_USE_RESTRICTED_MESSAGE"},
                                           ReasonCase{4, "ELVO_USE_RESTRICTED_MESSAGE"},
                                           ReasonCase{-1, "ELVO_USE_RESTRICTED_MESSAGE"}));

TEST(ElvoUseRestrictedViewTest, ReasonZeroShowsNothingAndLogs) {
    ScreenHarness pane;
    // Drops what building the harness may have logged, since the list of messages is compared as a
    // whole.
    pane.test.log().clear();
    pane.mount(ElvoUseRestrictedView{0});
    EXPECT_EQ(pane.outline(), "");
    EXPECT_EQ(pane.test.log().messages("com.ostrel.elvo"),
              (std::vector<std::string>{"body Invalid restriction reason: 0"}));
}

TEST(ElvoHeroPlacardViewTest, ShowsTheNameTheDescriptionAndTheAssistantsIcon) {
    ScreenHarness pane;
    pane.mount(ElvoHeroPlacardView());
    EXPECT_TRUE(matchesGolden("placard", pane.outline()));

    // Mounting again replaces the harness's runtime, so find() now searches the second placard,
    // whose path yields the generic icon.
    pane.mount(ElvoHeroPlacardView("/Somewhere/Else"));
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::image))->text(), "generic file icon");
}

}  // namespace
