/*
 * Mounts small view trees and checks where their declarations end up: native views inside the
 * window's content view, modifiers on the content a view shows, and focus in one shared optional
 * value. The hosting test passes the window's content view through the environment at mount, then
 * follows the hosted views as a host leaves the tree and as the runtime is released. After a model
 * change the tests let the platform run until idle before they look at the tree again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/window/NativeView.h"
#include "platform/window/NativeViewController.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
using platform::window::NativeView;
using platform::window::NativeViewController;
using platform::window::NativeWindow;

// A row that hosts a native view while the flag is up, and a view controller.
struct HostedRows {
    std::shared_ptr<Model> model;
    std::shared_ptr<NativeViewController> controller;
    ui::Node body() const {
        // The make closure below captures this copy of the pointer rather than the view, so it
        // stays valid after body has returned.
        auto controller = this->controller;
        return ui::VStack{
            model->flag.get()
                ? ui::Node(ui::NativeHost(ui::NativeHostSpec<NativeView>{
                      .name = "Plain",
                      .make = [](const ui::NativeContext&) { return NativeView::make(); }}))
                : ui::Node(ui::Empty()),
            ui::NativeHost(ui::NativeHostSpec<NativeViewController>{
                .name = "Controller",
                .make = [controller](const ui::NativeContext&) { return controller; }}),
        }
            .observing(model);
    }
};

// Takes the first native host found. The flag's row stands before the controller's in the stack,
// so the tests call this while the flag is up. With no host at all the result is null, which
// callers assert against before use.
std::shared_ptr<NativeView> plainView(const ui::Runtime& runtime) {
    auto host = ui::find(runtime, ui::Query::kind(ui::Kind::nativeHost));
    return host ? host->nativeView<NativeView>() : nullptr;
}

TEST(NativeHostPlacement, NativeViewsGoIntoTheHostingViewWhenMadeAndLeaveWithTheirHost) {
    elvo::testing::TestPlatform platform;
    auto window = NativeWindow::make({400, 300});
    auto model = std::make_shared<Model>();
    model->flag.set(true);
    auto controller = std::make_shared<NativeViewController>();
    auto runtime =
        ui::Runtime::mount(HostedRows{model, controller},
                           ui::Environment{}.with(ui::env::hostingView, window->contentView()));
    auto view = plainView(*runtime);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->window(), window);
    EXPECT_EQ(controller->view()->window(), window);
    // Two subviews: the plain view and the controller's view.
    EXPECT_EQ(window->contentView()->subviews().size(), 2u);

    model->flag.set(false);
    platform.runUntilIdle();
    // The local pointer keeps the view alive after its host has left, so its window can still be
    // asked for. The one remaining subview belongs to the controller.
    EXPECT_EQ(view->window(), nullptr);
    EXPECT_EQ(window->contentView()->subviews().size(), 1u);

    runtime.reset();
    EXPECT_TRUE(window->contentView()->subviews().empty()) << "unmounting takes the rest out";
}

TEST(NativeHostPlacement, WithoutAHostingViewNativeViewsAreInNoWindow) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    model->flag.set(true);
    auto runtime = ui::Runtime::mount(HostedRows{model, std::make_shared<NativeViewController>()});
    ASSERT_TRUE(plainView(*runtime));
    EXPECT_EQ(plainView(*runtime)->window(), nullptr);
}

// A view given modifiers from outside, as a section gives its rows.
struct Row {
    bool shows = true;
    ui::Node body() const { return shows ? ui::Node(ui::Text("Row")) : ui::Node(ui::Empty()); }
};

// The hidden row shows nothing although it carries a frame, an identifier and a background, so the
// outline lists one child of the stack and not two.
TEST(ViewModifiers, AViewsModifiersGoToWhatItShowsAndNothingTakesNone) {
    elvo::testing::TestPlatform platform;
    auto modified = [](Row row) {
        return ui::Node(row).frame(10, 20).accessibilityIdentifier("row").background(
            ui::Text("Behind"));
    };
    auto runtime = ui::Runtime::mount(ui::VStack{modified(Row{true}), modified(Row{false})});
    EXPECT_EQ(outline(*runtime),
              "VStack\n"
              "  Text \"Row\" id=row frame={width:10 height:20}\n"
              "    background: Text \"Behind\"\n");
    EXPECT_TRUE(ui::find(*runtime, ui::Query::identifier("row")));
}

TEST(SharedFocus, OneOptionalValueTellsWhichElementHasTheFocus) {
    elvo::testing::TestPlatform platform;
    enum class Pane { left, right };
    struct Focus : ObservableObject {
        Published<std::optional<Pane>> focused{*this, std::nullopt};
    };
    auto focus = std::make_shared<Focus>();
    auto binding = ui::bind(focus, &Focus::focused);
    auto runtime = ui::Runtime::mount(ui::HStack{ui::List({}).focused(binding, Pane::left),
                                                 ui::List({}).focused(binding, Pane::right)}
                                          .observing(focus));
    auto lists = ui::findAll(*runtime, ui::Query::kind(ui::Kind::list));
    ASSERT_TRUE(ui::focus(*runtime, lists[1]));
    // The shared value is read right after focusing, with no turn of the queue in between; the
    // outline is compared after the queue has run.
    EXPECT_EQ(focus->focused.get(), Pane::right);
    ASSERT_TRUE(ui::focus(*runtime, lists[0]));
    EXPECT_EQ(focus->focused.get(), Pane::left);
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime),
              "HStack\n"
              "  List focused\n"
              "  List\n");
}

}  // namespace
