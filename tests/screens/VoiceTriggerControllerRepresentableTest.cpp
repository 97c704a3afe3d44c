/*
 * Checks that the representable shows the very controller it was given, whether it is mounted
 * twice, rendered again or taken from the preferences coordinator. Each test sets up a
 * TestPlatform first, mounts a view in a ui::Runtime, then reads the controller back out of the
 * native host node and compares pointers. The re-render test drains the queue after each change,
 * so that the pass has run before the result is read.
 */
#include "core/VoiceTriggerControllerRepresentable.h"

#include <gtest/gtest.h>

#include "core/PreferencesCoordinator.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/ui/Query.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Views.h"
#include "tests/support/TestPlatform.h"

namespace {

namespace ui = platform::ui;
using elvo::VoiceTriggerControllerRepresentable;
using platform::services::VoiceTriggerTrainingController;

// Gives null when nothing in the tree is a native host, so a comparison with a real controller
// then fails as an expectation.
std::shared_ptr<VoiceTriggerTrainingController> hosted(const ui::Runtime& runtime) {
    auto host = ui::find(runtime, ui::Query::kind(ui::Kind::nativeHost));
    return host ? host->nativeView<VoiceTriggerTrainingController>() : nullptr;
}

// A sheet-like view that shows the representable and re-renders with a counter.
struct TrainingContent {
    // The body reads the counter and observes the model, so a set on the counter leads to another
    // pass over the same representable.
    struct Model : platform::observation::ObservableObject {
        platform::observation::Published<int> renders{*this, 0};
    };
    std::shared_ptr<Model> model;
    VoiceTriggerControllerRepresentable representable;
    ui::Node body() const {
        return ui::VStack{ui::Text("pass " + std::to_string(model->renders.get())), representable}
            .observing(model);
    }
};

TEST(VoiceTriggerControllerRepresentableTest, HostsTheControllerItWasMadeWithEveryTime) {
    elvo::testing::TestPlatform test;
    auto controller = VoiceTriggerTrainingController::make();
    VoiceTriggerControllerRepresentable representable{false, controller};

    auto first = ui::Runtime::mount(representable);
    auto second = ui::Runtime::mount(representable);
    EXPECT_EQ(hosted(*first), controller);
    EXPECT_EQ(hosted(*second), controller);
    // Two mounts leave one controller on the device, so hosting makes none of its own.
    EXPECT_EQ(test.device().voiceTriggerTraining().controllers().size(), 1u);
    EXPECT_EQ(ui::renderText(*first->root()),
              "NativeHost \"VoiceTriggerControllerRepresentable\"\n");
}

TEST(VoiceTriggerControllerRepresentableTest, ReRendersNeitherReplaceNorReconfigureTheController) {
    elvo::testing::TestPlatform test;
    auto controller = VoiceTriggerTrainingController::make();
    // Set on the controller directly and before mounting, so a pass that configured it afresh
    // would show as a lost value.
    controller->setQzeEnabled(true);
    auto model = std::make_shared<TrainingContent::Model>();
    auto runtime = ui::Runtime::mount(TrainingContent{model, {false, controller}});
    model->renders.set(1);
    test.runUntilIdle();
    model->renders.set(2);
    test.runUntilIdle();
    // One pass for the mount and one for each of the two settled changes make three; more are
    // tolerated.
    EXPECT_GE(runtime->renderCount(), 3u);
    EXPECT_EQ(hosted(*runtime), controller);
    EXPECT_TRUE(controller->qzeEnabled());
    EXPECT_EQ(controller->view(), hosted(*runtime)->view());
}

TEST(VoiceTriggerControllerRepresentableTest, TheCoordinatorsPublishedTrainingIsWhatTheSheetHosts) {
    elvo::testing::TestPlatform test;
    elvo::ElvoUIModuleManagerBridge bridge;
    auto coordinator = elvo::PreferencesCoordinator::create(bridge);
    ASSERT_TRUE(coordinator->initiateTrainingFlow(false, {}, nullptr));
    auto representable = coordinator->elvoTrainingViewControllerRepresentation.get();
    ASSERT_TRUE(representable);
    auto runtime = ui::Runtime::mount(*representable);
    // The coordinator made this controller itself, so the test can reach it only through the
    // device's record, where the newest comes last.
    EXPECT_EQ(hosted(*runtime), test.device().voiceTriggerTraining().controllers().back());
}

}  // namespace
