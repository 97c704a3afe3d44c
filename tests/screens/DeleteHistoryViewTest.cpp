/*
 * Takes the delete-history row from its button through the native confirmation to the outcome
 * alert, and checks the processing footer's text separately. The simulated device holds the
 * confirmation open until the test responds to it, and the outcome alert comes with the next
 * settle. The coordinator's main window has to be set before the tap, because without one no
 * confirmation is shown.
 */
#include <gtest/gtest.h>

#include "platform/foundation/StringTable.h"
#include "screens/DeleteHistoryView.h"
#include "screens/DeviceProcessingFooterView.h"
#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::DeleteHistoryView;
using elvo::DeviceProcessingFooterView;
using platform::foundation::localized;

// The request's result selects the outcome alert, and bvEnabled sets the state of the provider
// that the view is given. The golden outline covers the combination.
struct OutcomeCase {
    const char* golden;
    bool requestSucceeds;
    bool bvEnabled;
};

class DeleteHistoryOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(DeleteHistoryOutcomeTest, ConfirmingShowsTheOutcomeAlertThatItsButtonCloses) {
    const auto& row = GetParam();
    ScreenHarness pane;
    auto provider = pane.giveProvider(row.bvEnabled);
    pane.coordinator->mainWindow.set(pane.window);
    pane.mount(DeleteHistoryView{pane.model, provider});
    ASSERT_TRUE(
        ui::tap(*pane.runtime,
                ui::Query::kind(ui::Kind::button).andLabel(localized("DELETE_HISTORY_BUTTON"))));
    // Answers the confirmation with 1000, the value that lets the deletion go ahead, and decides
    // whether the request succeeds. It fails if no confirmation is open, so it also proves that
    // the tap showed one.
    ASSERT_TRUE(pane.device().deleteHistory().respond(1000, row.requestSucceeds));
    pane.settle();
    EXPECT_TRUE(matchesGolden(row.golden, pane.outline()));

    ASSERT_TRUE(
        ui::pressAlertButton(*pane.runtime, localized("DELETE_HISTORY_RESPONSE_DEFAULT_BUTTON")));
    pane.settle();
    // Both ends are checked: the model's flag is cleared and the alert is gone from the tree. A
    // flag left true would bring the alert back on the next render.
    EXPECT_FALSE(pane.model->showElvoDeleteHistoryResponseAlert.get());
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::alert)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DeleteHistoryOutcomeTest,
                         ::testing::Values(OutcomeCase{"delete-history-alert-success", true, false},
                                           OutcomeCase{"delete-history-alert-error", false, true}));

// Two ways to end without an outcome. Without a main window the tap is accepted but no
// confirmation appears; with one, the answer 1001 ends the matter.
TEST(DeleteHistoryViewTest, WithoutAWindowOrWithAnotherAnswerNoAlertFollows) {
    ScreenHarness pane;
    pane.mount(DeleteHistoryView{pane.model, {}});
    ASSERT_TRUE(ui::tap(*pane.runtime, ui::Query::kind(ui::Kind::button)));
    EXPECT_EQ(pane.device().deleteHistory().alertsShown(), 0u);

    pane.coordinator->mainWindow.set(pane.window);
    ASSERT_TRUE(ui::tap(*pane.runtime, ui::Query::kind(ui::Kind::button)));
    ASSERT_TRUE(pane.device().deleteHistory().respond(1001));
    pane.settle();
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::alert)), nullptr);
}

TEST(DeviceProcessingFooterViewTest, ShowsTheTextAsItStandsEvenEmptyAndNothingWithoutOne) {
    ScreenHarness pane;
    pane.model->deviceProcessingFooterText.set(std::nullopt);
    pane.mount(DeviceProcessingFooterView{pane.model});
    EXPECT_EQ(pane.outline(), "");
    // The first value looks like a string table key and must still come out unchanged, which shows
    // that the view does not localize it. Setting it after the mount also checks that the footer
    // appears once the optional has a value.
    for (std::string text : {"DELETE_HISTORY_LABEL", ""}) {
        pane.model->deviceProcessingFooterText.set(text);
        pane.settle();
        EXPECT_EQ(pane.outline(), "Text \"" + text + "\" foreground=secondary font=subheadline\n");
    }
}

}  // namespace
