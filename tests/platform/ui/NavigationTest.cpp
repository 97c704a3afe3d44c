/*
 * Drives a navigation stack whose path lives in the model, and checks that the pages shown and the
 * path stay in step in both directions. Setting the path pushes pages, while going back or calling
 * a page's dismiss action shortens the path. The fixture mounts the stack afresh for each test,
 * and the tests run the platform until idle between a path change and a look at the tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

struct Pane {
    std::shared_ptr<Model> model;
    std::shared_ptr<int> rootTasks;
    ui::Node body() const {
        auto rootTasks = this->rootTasks;
        return ui::NavigationStack(
                   ui::bind(model, &Model::path),
                   ui::Form{ui::Text("main")}
                       .task([rootTasks](const auto&) { ++*rootTasks; })
                       .navigationDestination([](const std::string& route) -> ui::Node {
                           // The comparison is exact and case-sensitive; a route other than "Page"
                           // gets an empty page.
                           if (route != "Page") {
                               return ui::Empty();
                           }
                           return ui::WithEnvironment([](const ui::Environment& env) {
                               auto dismiss = env[ui::env::dismiss];
                               return ui::Button(ui::Text("Close"), [dismiss] { dismiss(); });
                           });
                       }))
            .observing(model);
    }
};

struct NavigationFixture : ::testing::Test {
    elvo::testing::TestPlatform platform;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<int> rootTasks = std::make_shared<int>(0);
    // Must stay the last member: members are initialized in declaration order, and mounting uses
    // both the model and the task counter.
    std::shared_ptr<ui::Runtime> runtime = ui::Runtime::mount(Pane{model, rootTasks});
};

TEST_F(NavigationFixture, APushedRouteCoversTheRootAndGoingBackWritesTheShortenedPath) {
    platform.runUntilIdle();
    EXPECT_EQ(*rootTasks, 1);
    model->path.set({"Page"});
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime), "NavigationStack path=[\"Page\"]\n  Button \"Close\"\n");
    EXPECT_FALSE(ui::find(*runtime, ui::Query::label("main"))) << "a covered page is not on screen";

    ASSERT_TRUE(ui::goBack(*runtime));
    EXPECT_TRUE(model->path.get().empty());
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime), "NavigationStack path=[]\n  Form\n    Text \"main\"\n");
    // The first run came at mount and the second on return, so the count goes 0, 1, 2; the push in
    // between adds none.
    EXPECT_EQ(*rootTasks, 2) << "the root's task runs again each time the root is shown again";
    EXPECT_EQ(ui::goBack(*runtime).error, "no page to go back from");
}

TEST_F(NavigationFixture, ThePagesDismissActionRemovesExactlyOneRoute) {
    // Two equal routes show that dismissing removes one entry by place and not every route of that
    // name: two entries, then one, then none.
    model->path.set({"Page", "Page"});
    platform.runUntilIdle();
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("Close")));
    EXPECT_EQ(model->path.get(), (std::vector<std::string>{"Page"}));
    platform.runUntilIdle();
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("Close")));
    platform.runUntilIdle();
    EXPECT_TRUE(model->path.get().empty());
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("main")));
}

TEST_F(NavigationFixture, ARouteWithoutADestinationShowsAnEmptyPage) {
    // The lower-case "page" does not match "Page", so the outline has the path but no child.
    model->path.set({"page"});
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime), "NavigationStack path=[\"page\"]\n");
}

}  // namespace
