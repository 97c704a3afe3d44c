/*
 * Checks the settings page for the external model inside the navigation that leads to it. Tapping
 * the row pushes a route on the view model's path, the destination builds the page from the
 * parameters stored in the view model, and the panel's done button calls the dismiss action from
 * the environment, which pops the route again. Route and parameters are separate state: the path
 * only says which page is open.
 */
#include "intelligence/ExternalAIModelSettingsView.h"

#include <gtest/gtest.h>

#include "platform/host/PaneEnvironment.h"
#include "platform/services/ExternalModelSection.h"
#include "platform/services/PartnerSettingsPanel.h"
#include "platform/ui/Views.h"
#include "tests/intelligence/ViewHarness.h"

namespace elvo::testing {
namespace {

using platform::services::ExternalModelSection;
using platform::services::PartnerSettingsPanel;

// A root as the pane builds it: a navigation stack over the view model's path whose first page
// holds the external model row, and whose destination for the route is the page with the
// parameters the view model holds and a dismiss action that pops one route.
struct Root {
    std::shared_ptr<PreferencesViewModel> model;
    ui::Node body() const {
        auto path = ui::bind(model, &PreferencesViewModel::navigationPath);
        // A local copy for the lambdas to capture by value. They then share ownership of the view
        // model and do not depend on this Root object still existing when a route is opened or
        // dismissed.
        auto model = this->model;
        return ui::NavigationStack(
                   path,
                   ui::Node(ui::Form({ExternalModelSection{"ExternalAIModelSettingsView", path}}))
                       .navigationDestination([model](const std::string& route) {
                           // Routes of other pages get an empty page, so a path may hold them
                           // without this test knowing their views.
                           if (route != ExternalAIModelSettingsView::navigationID) {
                               return ui::Node(ui::Empty());
                           }
                           return ui::Node(ExternalAIModelSettingsView{
                                               model->navigationPathParams.get()})
                               .environment(platform::host::paneDismissAction,
                                            std::function<void()>([model] {
                                                // Pops through modify() on the shared path, and
                                                // needs at least one route there. This holds because
                                                // the page is only built for a route on the path.
                                                model->navigationPath.modify(
                                                    [](auto& routes) { routes.pop_back(); });
                                            }));
                       }))
            .observing(model);
    }
};

TEST(ExternalAIModelSettingsViewTest, TheRowOpensThePageWithTheParametersAnEarlierLinkStored) {
    ViewHarness harness;
    auto& model = harness.viewModel;
    // Stored before the row is tapped. The tap adds only the route, so the values on the page
    // prove that it leaves existing parameters in place.
    model->navigationPathParams.set({{"a", "1"}, {"b", "2"}});
    harness.mount(Root{model});
    ASSERT_TRUE(ui::tap(*harness.runtime,
                        ui::Query::identifier(ExternalModelSection::openButtonIdentifier)));
    harness.run();
    EXPECT_EQ(model->navigationPath.get(), std::vector<std::string>{"ExternalAIModelSettingsView"});
    EXPECT_NE(harness.outline().find("LabeledContent \"a\" value=\"1\""), std::string::npos)
        << harness.outline();
    EXPECT_NE(harness.outline().find("LabeledContent \"b\" value=\"2\""), std::string::npos);
}

TEST(ExternalAIModelSettingsViewTest, DismissingFromThePanelPopsExactlyOneRoute) {
    ViewHarness harness;
    auto& model = harness.viewModel;
    // Two routes, with the page on top. Starting from one could not tell popping a single route
    // from clearing the path.
    model->navigationPath.set({"other", ExternalAIModelSettingsView::navigationID});
    harness.mount(Root{model});
    ASSERT_TRUE(ui::tap(*harness.runtime,
                        ui::Query::identifier(PartnerSettingsPanel::doneButtonIdentifier)));
    harness.run();
    EXPECT_EQ(model->navigationPath.get(), std::vector<std::string>{"other"});
}

// Mounted on its own, the page finds no dismiss action in its environment. The tap must still find
// the button and return without failing.
TEST(ExternalAIModelSettingsViewTest, WithoutADismissActionThePanelsDoneDoesNothing) {
    TestPlatform test;
    auto runtime = ui::Runtime::mount(ExternalAIModelSettingsView{{{"id", "x"}}});
    EXPECT_TRUE(
        ui::tap(*runtime, ui::Query::identifier(PartnerSettingsPanel::doneButtonIdentifier)));
    // Pins the route's text, which the first test also expects literally in the path.
    EXPECT_EQ(std::string(ExternalAIModelSettingsView::navigationID),
              "ExternalAIModelSettingsView");
}

}  // namespace
}  // namespace elvo::testing
