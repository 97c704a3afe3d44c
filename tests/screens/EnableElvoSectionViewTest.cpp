/*
 * Checks the row with the main assistant switch and the invisible native view behind it that tells
 * the coordinator which window the pane is in. The switch shows the presented half of a presented
 * and committed pair; a flip changes that half and asks the platform for confirmation on the
 * reported window. The window report is queued and not made during the render, so it arrives after
 * a settle, and a flip needs it to have arrived.
 */
#include "screens/EnableElvoSectionView.h"

#include <gtest/gtest.h>

#include "screens/WindowAccesor.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::EnableElvoSectionView;
using elvo::PreferencesViewModel;
using elvo::UIState;
using platform::sim::SimAssistantSetupDialogs;

TEST(EnableElvoSectionViewTest,
     TheSwitchShowsThePresentedValueAndTheAccessorReportsTheWindowLater) {
    ScreenHarness pane;
    // Mounted directly instead of through the harness, whose mount already leaves the window
    // reported. This way the state between render and report can be seen. The hosting view has to
    // be passed in by hand, as it is how the native view gets into the window.
    pane.runtime = ui::Runtime::mount(
        EnableElvoSectionView{pane.model},
        ui::Environment{}.with(ui::env::hostingView, pane.window->contentView()));
    // Made during the render, reported one main-queue turn later.
    EXPECT_EQ(pane.coordinator->mainWindow.get(), nullptr);
    pane.settle();
    EXPECT_EQ(pane.coordinator->mainWindow.get(), pane.window);
    EXPECT_EQ(pane.outline(),
              "Toggle \"Elvo\" on animation=default\n"
              "  background: NativeHost \"WindowAccesor\"\n");
}

TEST(EnableElvoSectionViewTest, AFlipRunsTheHookOnceAndTheConfirmationComesOnTheReportedWindow) {
    ScreenHarness pane;
    pane.mount(EnableElvoSectionView{pane.model});
    ASSERT_TRUE(ui::flip(*pane.runtime, ui::Query::kind(ui::Kind::toggle)));
    // Only the presented value changed; the platform's confirmation decides the rest.
    auto pair = pane.model->elvoUserEnabled.get();
    // Presented off, committed still on: the pair disagrees until the confirmation is answered,
    // and the test never answers it.
    EXPECT_FALSE(pair->userPresentedValue());
    EXPECT_TRUE(pair->committedValue());
    const auto& shown = pane.device().setupDialogs().presentations();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, SimAssistantSetupDialogs::Kind::disable);
    EXPECT_EQ(shown[0].window.lock(), pane.window);

    pane.settle();
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::toggle))->isOn(), false);
    // Still one after the settle, so rendering the changed value does not run the hook a second
    // time.
    EXPECT_EQ(pane.device().setupDialogs().presentations().size(), 1u);
}

// Off must not mean disabled, or the user could never turn the assistant on again from here.
TEST(EnableElvoSectionViewTest, ASwitchOfACommittedOffAssistantIsStillEnabled) {
    ScreenHarness pane(Json{{"assistant", {{"enabled", false}}}});
    pane.mount(EnableElvoSectionView{pane.model});
    auto toggle = pane.find(ui::Query::kind(ui::Kind::toggle));
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(toggle->isOn(), false);
}

// The accessor sits in the background of the switch, so when the row is absent no native view is
// made and no window is reported.
TEST(EnableElvoSectionViewTest, WithoutACoordinatorTheWholeRowIsAbsentAndNoWindowIsReported) {
    ScreenHarness pane;
    auto model = PreferencesViewModel::create(pane.store, nullptr);
    pane.mount(EnableElvoSectionView{model});
    EXPECT_EQ(pane.outline(), "");
    EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::nativeHost)));
    EXPECT_EQ(pane.coordinator->mainWindow.get(), nullptr);
}

TEST(EnableElvoSectionViewTest, BeforeTheSwitchIsReadNoSwitchShows) {
    ScreenHarness pane;
    // A null pair means that the value was not read yet, which is different from off. Showing a
    // switch now would claim a state nobody knows.
    pane.model->elvoUserEnabled.set(nullptr);
    pane.mount(EnableElvoSectionView{pane.model});
    EXPECT_FALSE(pane.find(ui::Query::kind(ui::Kind::toggle)));
    // The first sync fills it and the switch appears.
    pane.model->elvoUserEnabled.set(UIState<bool>::make(true));
    pane.settle();
    EXPECT_TRUE(pane.find(ui::Query::kind(ui::Kind::toggle)));
}

TEST(EnableElvoSectionViewTest, ReRendersDoNotReportTheWindowAgainButANewNativeViewDoes) {
    ScreenHarness pane;
    pane.mount(EnableElvoSectionView{pane.model});
    ASSERT_EQ(pane.coordinator->mainWindow.get(), pane.window);
    // Cleared so that another report would be visible; otherwise the old value would hide it.
    pane.coordinator->mainWindow.set(nullptr);
    pane.model->showVoiceSheet.set(true);  // any change re-renders the row
    pane.settle();
    // Proves that the re-render took place. Without it the null check below would pass even if
    // nothing had been rendered.
    EXPECT_GE(pane.runtime->renderCount(), 2u);
    EXPECT_EQ(pane.coordinator->mainWindow.get(), nullptr);

    // Mounting again creates a new native view, and this one has to report the window anew.
    pane.mount(EnableElvoSectionView{pane.model});
    EXPECT_EQ(pane.coordinator->mainWindow.get(), pane.window);
}

TEST(WindowAccesorTest, AViewInNoWindowReportsAnEmptyWindow) {
    TestPlatform test;
    using platform::window::NativeWindow;
    // Shared with the binding's setter, so the test sees each report and can tell none from one
    // that is null.
    auto reported = std::make_shared<std::vector<std::shared_ptr<NativeWindow>>>();
    // The getter returns a real window on purpose. The null that is expected below can then only
    // come from the native view itself and not from reading the binding back.
    ui::Binding<std::shared_ptr<NativeWindow>> binding(
        [] {
            return NativeWindow::make({100, 100});
        },
        [reported](std::shared_ptr<NativeWindow> window) { reported->push_back(window); });
    auto runtime = ui::Runtime::mount(elvo::WindowAccesor{binding});
    EXPECT_TRUE(reported->empty());
    test.runUntilIdle();
    ASSERT_EQ(reported->size(), 1u);
    EXPECT_EQ(reported->front(), nullptr);
}

}  // namespace
