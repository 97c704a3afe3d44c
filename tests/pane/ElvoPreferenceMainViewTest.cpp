#include "pane/ElvoPreferenceMainView.h"

#include <gtest/gtest.h>

#include "tests/pane/PaneHarness.h"

namespace elvo::testing {
namespace {

using Path = std::vector<std::string>;

TEST(ElvoPreferenceMainView, TheHostShowsTheMainFormInANavigationStackOverTheExtensionsModel) {
    PaneHarness harness;
    auto stack = harness.find(ui::Query::kind(ui::Kind::navigationStack));
    ASSERT_TRUE(stack) << harness.outline();
    EXPECT_EQ(stack->path(), Path{});
    EXPECT_TRUE(harness.find(ui::Query::kind(ui::Kind::form)));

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
            ++evaluations;
            return model;
        },
        nullptr));
    harness.settle();
    model->navigationPath.set({"a"});
    harness.settle();
    model->navigationPath.set({});
    harness.settle();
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

TEST(ElvoPreferenceMainView, TheHelpButtonOpensTheAssistantsPageOfTheSystemHelpBook) {
    PaneHarness harness;
    auto help = harness.find(ui::Query::kind(ui::Kind::helpButton));
    ASSERT_TRUE(help) << harness.outline();
    ASSERT_TRUE(ui::tap(harness.pane(), help));
    using Page = std::pair<std::string, std::string>;
    EXPECT_EQ(harness.test.device().helpViewer().opened(),
              (std::vector<Page>{{"mchl3fd7fc15", "com.ostrel.help.system"}}));
}

}  // namespace
}  // namespace elvo::testing
