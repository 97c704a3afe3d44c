/*
 * Checks the sheet content that hosts the native voice training controller: its size, when
 * training starts, and when it shows nothing. The coordinator's training flow creates the
 * controller, and the view then only finds and hosts it, so the flow has to be started before
 * mounting. The simulated device keeps the controllers and counts their runs.
 */
#include "screens/ElvoTrainingView.h"

#include <gtest/gtest.h>

#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::ElvoTrainingView;
using elvo::PreferencesViewModel;

struct SizeCase {
    const char* name;
    std::optional<bool> bvEnabled;  // nothing: no provider
    const char* frame;
};

class TrainingSheetSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TrainingSheetSizeTest, TheHostTakesTheSizeOfTheIntelligenceFeaturesState) {
    const auto& row = GetParam();
    ScreenHarness pane;
    // Stays an empty reference when the case has no value, which is different from a provider that
    // reports the feature as off.
    elvo::BVAvailabilityProviderReference provider;
    if (row.bvEnabled) {
        provider = pane.giveProvider(*row.bvEnabled);
    }
    ASSERT_TRUE(pane.coordinator->initiateTrainingFlow(false, {}, nullptr));
    pane.mount(ElvoTrainingView{pane.model, provider});
    EXPECT_EQ(pane.outline(),
              std::string("NativeHost \"VoiceTriggerControllerRepresentable\" frame=") + row.frame +
                  "\n");
}

// No provider and a provider that says off share one size; only the feature being on changes the
// frame to 480 by 600.
INSTANTIATE_TEST_SUITE_P(
    ElvoTrainingViewTest, TrainingSheetSizeTest,
    ::testing::Values(SizeCase{"NoProvider", std::nullopt, "{width:520 height:520}"},
                      SizeCase{"IntelligenceOff", false, "{width:520 height:520}"},
                      SizeCase{"IntelligenceOn", true, "{width:480 height:600}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElvoTrainingViewTest, TrainingStartsOnceWhenTheSheetContentAppears) {
    ScreenHarness pane;
    ASSERT_TRUE(pane.coordinator->initiateTrainingFlow(false, {}, nullptr));
    auto controller = pane.device().voiceTriggerTraining().controllers().back();
    // Starting the flow creates the controller but does not run it. That makes the 1 after
    // mounting the work of the view appearing.
    EXPECT_EQ(controller->runs(), 0);
    pane.mount(ElvoTrainingView{pane.model, {}});
    EXPECT_EQ(controller->runs(), 1);
    // The controller's view is in the pane's window.
    EXPECT_EQ(controller->view()->window(), pane.window);
    pane.model->showVoiceSheet.set(true);  // a re-render
    pane.settle();
    // A second run here would restart training under the user whenever the model changed.
    EXPECT_EQ(controller->runs(), 1);
}

// First the coordinator exists but no flow was started, so there is no controller to host. Then a
// controller exists, but the view's model has no coordinator to reach it through. The zero runs at
// the end show that the view left that controller alone.
TEST(ElvoTrainingViewTest, WithoutACoordinatorOrAHostItShowsNothingAndTrainsNothing) {
    ScreenHarness pane;
    pane.mount(ElvoTrainingView{pane.model, {}});
    EXPECT_EQ(pane.outline(), "");

    // Made on the same store but with a null coordinator, while the flow below is started on the
    // pane's own coordinator.
    auto orphan = PreferencesViewModel::create(pane.store, nullptr);
    ASSERT_TRUE(pane.coordinator->initiateTrainingFlow(false, {}, nullptr));
    pane.mount(ElvoTrainingView{orphan, {}});
    EXPECT_EQ(pane.outline(), "");
    EXPECT_EQ(pane.device().voiceTriggerTraining().controllers().back()->runs(), 0);
}

}  // namespace
