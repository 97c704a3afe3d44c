/*
 * Checks the pane's root view, a navigation stack over the main form whose path is the view
 * model's navigationPath. The tests change that path, reveal a deep link or use a control, settle
 * the harness, and then query the tree or the model. One test mounts the view on its own to count
 * evaluations of its model expression, and another follows the tips configuration, whose state is
 * shared by the whole process.
 */
#include "pane/ElvoPreferenceMainView.h"

#include <gtest/gtest.h>

#include "intelligence/TipsManager.h"
#include "platform/host/PaneEnvironment.h"
#include "tests/extension/ExtensionHarness.h"
#include "tests/pane/PaneHarness.h"
#include "tests/support/Golden.h"

namespace elvo::testing {
namespace {

using Path = std::vector<std::string>;

TEST(ElvoPreferenceMainView, TheHostShowsTheMainFormInANavigationStackOverTheExtensionsModel) {
    PaneHarness harness;
    auto stack = harness.find(ui::Query::kind(ui::Kind::navigationStack));
    ASSERT_TRUE(stack) << harness.outline();
    EXPECT_EQ(stack->path(), Path{});
    EXPECT_TRUE(harness.find(ui::Query::kind(ui::Kind::form)));

    // The route need not be a known one, since this checks just that the stack's path follows the
    // model.
    harness.model().navigationPath.set({"somewhere"});
    harness.settle();
    EXPECT_EQ(harness.find(ui::Query::kind(ui::Kind::navigationStack))->path(), Path{"somewhere"});
}

TEST(ElvoPreferenceMainView, TakesItsModelFromTheExpressionOnceForAsLongAsItIsShown) {
    PaneHarness harness;
    auto model = dynamic_cast<ElvoPreferenceClient&>(harness.host->client()).preferencesViewModel();
    int evaluations = 0;
    auto runtime = ui::Runtime::mount(ElvoPreferenceMainView(
        [&] {
            // The expression captures the counter and the model by reference. Both are declared
            // before the runtime and so outlive it.
            ++evaluations;
            return model;
        },
        nullptr));
    harness.settle();
    model->navigationPath.set({"a"});
    harness.settle();
    model->navigationPath.set({});
    harness.settle();
    // The first render and the two path changes make at least three. Without this bound, a single
    // evaluation could simply mean that the view was never rendered again.
    EXPECT_GE(runtime->renderCount(), 3u);
    EXPECT_EQ(evaluations, 1);
}

// Routes the pane does not know show an empty page, whatever their letter case; the back control
// and the model's path move together.
TEST(ElvoPreferenceMainView, AnUnknownRouteShowsNothingAndBackEmptiesThePath) {
    PaneHarness harness;
    harness.model().navigationPath.set({"externalaimodelsettingsview"});
    harness.settle();
    EXPECT_EQ(harness.outline(), "NavigationStack path=[\"externalaimodelsettingsview\"]\n");
    EXPECT_TRUE(harness.test.log().messages().empty() ||
                harness.test.log().messages().back().find("externalaimodel") == std::string::npos);

    ASSERT_TRUE(ui::goBack(harness.pane()));
    harness.settle();
    EXPECT_EQ(harness.model().navigationPath.get(), Path{});
    EXPECT_TRUE(harness.find(ui::Query::kind(ui::Kind::form)));
}

TEST(ElvoPreferenceMainView, ADeepLinkOpensThePartnerPageWithItsParameters) {
    PaneHarness harness;
    harness.host->revealElement("ExternalAIModel&a=1&b=2");
    harness.settle();
    EXPECT_TRUE(matchesGolden("pane", "partner-page", harness.outline()));

    // Without parameters the page is built with none.
    harness.model().navigationPath.set({});
    harness.host->revealElement("ExternalAIModel");
    harness.settle();
    // The done button below shows that the page is open, so a missing label means that the earlier
    // link's parameters were dropped, not that there is no page.
    EXPECT_FALSE(harness.find(ui::Query::label("a")));
    EXPECT_TRUE(harness.find(ui::Query::identifier("partner-settings-done")));
}

TEST(ElvoPreferenceMainView, ThePartnersDismissActionTakesExactlyOnePageOff) {
    PaneHarness harness;
    // Two equal pages tell removing one from emptying the path: two entries must become one.
    harness.model().navigationPath.set(
        {"ExternalAIModelSettingsView", "ExternalAIModelSettingsView"});
    harness.settle();
    auto done = harness.find(ui::Query::identifier("partner-settings-done"));
    ASSERT_TRUE(done);
    // The action is taken from the button's environment and called directly, so the check covers
    // what the pane supplies to the page, apart from the button's own handling.
    const auto& dismiss = done->environment()[platform::host::paneDismissAction];
    ASSERT_TRUE(dismiss);
    dismiss();
    harness.settle();
    EXPECT_EQ(harness.model().navigationPath.get(), Path{"ExternalAIModelSettingsView"});
    EXPECT_TRUE(harness.find(ui::Query::identifier("partner-settings-done")));
}

TEST(ElvoPreferenceMainView, TheFormsTaskConfiguresTheTipsOnlyOnAnEligibleDevice) {
    {
        PaneHarness ineligible(ineligibleDevice());
        EXPECT_EQ(ineligible.test.device().tips().configureCalls(), 0u);
    }
    PaneHarness eligible;
    EXPECT_TRUE(TipsManager::shared()->tipsConfigured());
    // The tips manager is shared by the process, while the call count is read from this harness's
    // device. The count is 1 if this test configures the manager first and 0 if an earlier one
    // already did.
    auto calls = eligible.test.device().tips().configureCalls();
    EXPECT_LE(calls, 1u) << "only the process's first configuration reaches the framework";
    // Running the task again must not add a call, whichever of the two counts was found.
    ElvoPreferenceMainView::configureTipsTask();
    EXPECT_EQ(eligible.test.device().tips().configureCalls(), calls);
}

TEST(ElvoPreferenceMainView, TheHelpButtonOpensTheAssistantsPageOfTheSystemHelpBook) {
    PaneHarness harness;
    auto help = harness.find(ui::Query::kind(ui::Kind::helpButton));
    ASSERT_TRUE(help) << harness.outline();
    ASSERT_TRUE(ui::tap(harness.pane(), help));
    using Page = std::pair<std::string, std::string>;
    // Page and book are compared as a pair, so the right page in another book would fail too.
    EXPECT_EQ(harness.test.device().helpViewer().opened(),
              (std::vector<Page>{{"mchl3fd7fc15", "com.ostrel.help.system"}}));
}

}  // namespace
}  // namespace elvo::testing
