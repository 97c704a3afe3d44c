/*
 * Exercises the settings coordinator against a simulated platform: what it shows in a window, how
 * it answers its callers and what it leaves behind. The fixture builds a platform, a module
 * manager bridge and a coordinator for each test, but attaches no window; tests that need one
 * attach it first. A test calls the coordinator, plays the user or the system through the
 * simulated device, then checks callbacks, device records and log lines. Work the coordinator puts
 * off to a later turn runs when the test calls runUntilIdle, so checks before and after that call
 * tell immediate effects from queued ones.
 */
#include "core/PreferencesCoordinator.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

// The recording field's host is a screens type; the coordinator never looks into it.
namespace elvo {
struct CustomConfigurationTextField {};
}  // namespace elvo

namespace {

using elvo::PreferencesCoordinator;
using platform::sim::SimAssistantSetupDialogs;
using platform::window::Event;
using platform::window::EventType;
using platform::window::NativeView;
using platform::window::NativeWindow;
using Kind = SimAssistantSetupDialogs::Kind;
using Lines = std::vector<std::string>;

// Prefix of the log lines written by the training flow. The trailing space belongs to it, so a
// test can append the message text directly.
constexpr const char* kTrainingFunction =
    "initiateTrainingFlow(trainingRemoteDisplay:connectedDisplayIdentifiers:completionHandler:) "
    "#settings ";

class CoordinatorTest : public ::testing::Test {
  protected:
    Lines lines() { return test_.log().messages("com.ostrel.elvo"); }
    platform::sim::SimDevice& device() { return test_.device(); }
    // Kept out of the setup on purpose of the window-less tests: until this runs, mainWindow.get()
    // is null and the window-bound flows have nowhere to present.
    void attachWindow() { coordinator_->mainWindow.set(window_); }

    // Members are built from top to bottom and destroyed in reverse, so the platform exists before
    // the bridge and the coordinator and outlives both. Keep this order when adding members.
    elvo::testing::TestPlatform test_;
    elvo::ElvoUIModuleManagerBridge bridge_;
    std::shared_ptr<PreferencesCoordinator> coordinator_ = PreferencesCoordinator::create(bridge_);
    std::shared_ptr<NativeWindow> window_ = NativeWindow::make({800, 600});
};

TEST_F(CoordinatorTest, LivesWithTheModuleManagerRunning) {
    EXPECT_EQ(bridge_.bootstrapCount(), 1);
    EXPECT_EQ(device().featureModules().managersRunning(), 1);
    // auto copies the string, so it stays valid after the list of messages it came from is gone.
    auto started = test_.log().messages("com.ostrel.FeatureModules").back();
    EXPECT_NE(
        started.find("sourceLocation=ElvoPreferenceExtension/PreferencesCoordinator:40 init()"),
        std::string::npos);
    EXPECT_EQ(coordinator_->helpButtonAnchor, "mchl3fd7fc15");
    EXPECT_EQ(coordinator_->elvoBundleIdentifier, "com.ostrel.Elvo");
    EXPECT_EQ(coordinator_->mainWindow.get(), nullptr);
    EXPECT_FALSE(coordinator_->clickEventMonitor);

    coordinator_->playVoicePreview({"Nicky", "en-US"});
    ASSERT_EQ(device().voicePreview().plays().size(), 1u);
    EXPECT_EQ(device().voicePreview().plays()[0].mode, 1);
    coordinator_->showHelp();
    EXPECT_EQ(device().helpViewer().opened(), (std::vector<std::pair<std::string, std::string>>{
                                                  {"mchl3fd7fc15", "com.ostrel.help.system"}}));

    // Drops the fixture's reference. Both counts falling from 1 back to 0 shows that the
    // coordinator was destroyed here and took its bootstrap with it.
    coordinator_.reset();
    EXPECT_EQ(bridge_.bootstrapCount(), 0);
    EXPECT_EQ(device().featureModules().managersRunning(), 0);
    EXPECT_NE(test_.log()
                  .messages("com.ostrel.FeatureModules")
                  .back()
                  .find("PreferencesCoordinator:46 deinit"),
              std::string::npos);
}

// All four callbacks share one counter, so a single 0 covers them. The disable flow writes its log
// line before it looks for the window, while the enable flow leaves no line at all; the exact list
// at the end pins that difference.
TEST_F(CoordinatorTest, WithoutAWindowTheWindowBoundFlowsDoNothingAndNeverAnswer) {
    int answers = 0;
    coordinator_->showDisableAssistantWithConfirmation([&](bool) { ++answers; });
    coordinator_->showEnableAssistantWithConfirmation([&](bool) { ++answers; });
    coordinator_->showDeleteElvoHistoryAlert([&](bool, bool) { ++answers; });
    coordinator_->installClickOutsideMonitor(NativeView::make(), [&] { ++answers; });
    test_.runUntilIdle();
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(device().setupDialogs().presentations().empty());
    EXPECT_EQ(device().deleteHistory().alertsShown(), 0u);
    EXPECT_EQ(device().eventMonitors().monitorCount(), 0u);
    EXPECT_FALSE(coordinator_->clickEventMonitor);
    EXPECT_EQ(lines(), Lines{"showDisableAssistantWithConfirmation(completionHandler:) #settings"});
}

TEST_F(CoordinatorTest, ConfirmationsAnswerThroughTheirCompletions) {
    attachWindow();
    std::vector<bool> disabled, enabled;
    coordinator_->showDisableAssistantWithConfirmation(
        [&](bool value) { disabled.push_back(value); });
    coordinator_->showEnableAssistantWithConfirmation(
        [&](bool value) { enabled.push_back(value); });
    // Both dialogs are pending at the same time and are answered by kind, so each answer must find
    // its own completion.
    ASSERT_EQ(device().setupDialogs().presentations().size(), 2u);
    EXPECT_EQ(device().setupDialogs().presentations()[0].window.lock(), window_);
    EXPECT_TRUE(device().setupDialogs().answer(Kind::disable, true));
    EXPECT_TRUE(device().setupDialogs().answer(Kind::enable, false));
    // Comparing whole vectors also catches a completion that runs twice or receives the other
    // dialog's answer.
    EXPECT_EQ(disabled, std::vector<bool>{true});
    EXPECT_EQ(enabled, std::vector<bool>{false});
    // Disabling logs at the call and again at the answer, enabling just at the answer. That gives
    // three lines for two flows.
    EXPECT_EQ(
        lines(),
        (Lines{
            "showDisableAssistantWithConfirmation(completionHandler:) #settings",
            "showDisableAssistantWithConfirmation(completionHandler:) #settings Disable assistant "
            "confirmation completed. Did disable: true",
            "showEnableAssistantWithConfirmation(completionHandler:) #settings Enablement "
            "assistant "
            "confirmation completed. Did enable: false"}));
}

// Starting a flow while another is pending first ends the old one with false, then installs a new
// controller. The old caller is therefore answered before the second initiateTrainingFlow returns.
TEST_F(CoordinatorTest, ASecondTrainingFlowSupersedesThePendingOne) {
    attachWindow();
    std::vector<std::string> events;
    auto display = platform::foundation::Uuid::random();
    EXPECT_TRUE(coordinator_->initiateTrainingFlow(false, {}, [&](bool result) {
        events.push_back(std::string("first ") + (result ? "true" : "false"));
        // Looks at the representation from inside the completion. It is still set at that moment,
        // so a superseded caller sees "shown"; clearing it before the callback would turn this
        // into "hidden".
        events.push_back(coordinator_->elvoTrainingViewControllerRepresentation.get() ? "shown"
                                                                                      : "hidden");
    }));
    auto first = coordinator_->elvoTrainingViewControllerRepresentation.get();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->appeared);

    EXPECT_TRUE(coordinator_->initiateTrainingFlow(true, {display}, [&](bool result) {
        events.push_back(std::string("second ") + (result ? "true" : "false"));
    }));
    EXPECT_EQ(events, (std::vector<std::string>{"first false", "shown"}));
    auto second = coordinator_->elvoTrainingViewControllerRepresentation.get();
    ASSERT_TRUE(second);
    EXPECT_NE(second->viewController, first->viewController);
    // The controller created last belongs to the second flow, and the arguments of that call must
    // have reached it: remote display true and the one display identifier.
    auto& controller = *device().voiceTriggerTraining().controllers().back();
    EXPECT_TRUE(controller.forRemoteDisplay());
    EXPECT_EQ(controller.deviceIDs(), std::vector<platform::foundation::Uuid>{display});
    EXPECT_TRUE(controller.actionButtonsAtBottom());

    // A flow prepares the controller but does not run it; startTraining is the separate step that
    // precedes the end of the run.
    coordinator_->startTraining();
    EXPECT_TRUE(controller.finishRun(true));
    EXPECT_EQ(events.back(), "second true");
    // Ending the run clears both the stored completion and the representation, so nothing is left
    // for a later flow to supersede.
    EXPECT_FALSE(coordinator_->trainingCompletion);
    EXPECT_FALSE(coordinator_->elvoTrainingViewControllerRepresentation.get());

    // Each completion queued its opt-in.
    EXPECT_EQ(device().setupDialogs().waiting(Kind::improve), 0u);
    test_.runUntilIdle();
    // Two opt-ins wait, one for the superseded flow and one for the finished flow: being
    // superseded does not cancel the request.
    EXPECT_EQ(device().setupDialogs().waiting(Kind::improve), 2u);
    device().setupDialogs().answer(Kind::improve, true);
    EXPECT_EQ(lines().back(),
              std::string(kTrainingFunction) + "[HeyElvo] Improve Elvo completion - true");
}

TEST_F(CoordinatorTest, AFailedRunStillAsksForTheOptInAndClearsTheSheet) {
    attachWindow();
    std::optional<bool> result;
    coordinator_->initiateTrainingFlow(false, {}, [&](bool value) { result = value; });
    coordinator_->startTraining();
    device().voiceTriggerTraining().controllers().back()->finishRun(false);
    // An empty optional is not equal to false, so this also proves that the completion ran.
    EXPECT_EQ(result, false);
    EXPECT_FALSE(coordinator_->elvoTrainingViewControllerRepresentation.get());
    test_.runUntilIdle();
    EXPECT_EQ(device().setupDialogs().waiting(Kind::improve), 1u);
    EXPECT_EQ(lines()[0], std::string(kTrainingFunction) + "[HeyElvo] training completion - false");
}

// Training itself needs no window, and the caller still gets true. The window is looked up for the
// opt-in step, where its absence leaves a log line in place of a dialog.
TEST_F(CoordinatorTest, WithoutAWindowTheOptInIsReplacedByALogLine) {
    std::optional<bool> result;
    coordinator_->initiateTrainingFlow(false, {}, [&](bool value) { result = value; });
    coordinator_->startTraining();
    device().voiceTriggerTraining().controllers().back()->finishRun(true);
    test_.runUntilIdle();
    EXPECT_EQ(result, true);
    EXPECT_TRUE(device().setupDialogs().presentations().empty());
    EXPECT_EQ(lines().back(),
              std::string(kTrainingFunction) +
                  "Window reference unexpectedly nil. Could not present optin controller");
}

TEST_F(CoordinatorTest, StartTrainingWithoutAFlowDoesNothing) {
    coordinator_->startTraining();
    EXPECT_TRUE(device().voiceTriggerTraining().controllers().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(CoordinatorTest, ATrainingThatCannotBeHostedEndsAtOnceWithFalse) {
    // Affects a single creation, which is why the second flow below succeeds without any reset.
    device().voiceTriggerTraining().failNextCreation();
    std::vector<bool> results;
    EXPECT_FALSE(coordinator_->initiateTrainingFlow(false, {},
                                                    [&](bool value) { results.push_back(value); }));
    // The answer has already arrived when initiateTrainingFlow returns false, so a caller hears of
    // the failure twice: through the completion and through the return value.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(coordinator_->trainingCompletion);
    EXPECT_FALSE(coordinator_->elvoTrainingViewControllerRepresentation.get());

    // The next flow has nothing left to supersede.
    EXPECT_TRUE(coordinator_->initiateTrainingFlow(false, {},
                                                   [&](bool value) { results.push_back(value); }));
    // Still one entry: the failed flow's completion is not called a second time, and the new flow
    // is pending.
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(CoordinatorTest, ACompletionAfterTheCoordinatorIsGoneStillReachesTheCaller) {
    attachWindow();
    std::optional<bool> result;
    coordinator_->initiateTrainingFlow(false, {}, [&](bool value) { result = value; });
    // Copies the stored function so that it outlives the coordinator. It must work without its
    // creator: the caller gets the result, but no opt-in is presented even though a window was
    // attached.
    auto completion = coordinator_->trainingCompletion;
    coordinator_.reset();
    completion(true);
    test_.runUntilIdle();
    EXPECT_EQ(result, true);
    EXPECT_TRUE(device().setupDialogs().presentations().empty());
}

// Has the two queries of a provider without deriving from anything. qzeEnabled stays true
// throughout, so a change in the controller's flag must come from bvEnabled.
struct ProviderStub {
    bool enabled;
    bool bvEnabled() const { return enabled; }
    bool qzeEnabled() const { return true; }
};

TEST_F(CoordinatorTest, TheControllersNewExperienceFlagFollowsTheProvider) {
    // Without a provider the flag is off.
    EXPECT_FALSE(
        coordinator_->makeTrainingControllerRepresentation()->viewController->qzeEnabled());
    auto provider = std::make_shared<ProviderStub>(ProviderStub{true});
    coordinator_->bvavailabilityProvider = provider;
    EXPECT_TRUE(coordinator_->makeTrainingControllerRepresentation()->viewController->qzeEnabled());
    // The provider is asked again for each new controller, so changing the shared stub takes
    // effect on the next creation.
    provider->enabled = false;
    EXPECT_FALSE(
        coordinator_->makeTrainingControllerRepresentation()->viewController->qzeEnabled());
    provider.reset();
    // A failed creation gives a null representation, and the call after it gives a usable one
    // again.
    device().voiceTriggerTraining().failNextCreation();
    EXPECT_FALSE(coordinator_->makeTrainingControllerRepresentation());
    EXPECT_FALSE(
        coordinator_->makeTrainingControllerRepresentation()->viewController->qzeEnabled());
}

// The first two fields are inputs, the last two the expected arguments of the completion.
struct DeleteCase {
    std::int64_t response;
    bool requestSucceeds;
    bool firstButton;
    bool succeeded;
};

class DeleteHistoryTest : public CoordinatorTest,
                          public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteHistoryTest, AnswersTheButtonAndTheRequest) {
    attachWindow();
    std::optional<std::pair<bool, bool>> answer;
    coordinator_->showDeleteElvoHistoryAlert([&](bool first, bool succeeded) {
        answer = {first, succeeded};
    });
    EXPECT_EQ(device().deleteHistory().alertsShown(), 1u);
    EXPECT_TRUE(device().deleteHistory().respond(GetParam().response, GetParam().requestSucceeds));
    // Compares an optional with a pair, so a completion that did not run fails here too.
    EXPECT_EQ(answer, std::make_pair(GetParam().firstButton, GetParam().succeeded));
}

// Response 1000 counts as the first button, and then the second value follows the request: {1000,
// false} gives (true, false). For 1001 and 0 both values are false, even with a request set to
// succeed.
INSTANTIATE_TEST_SUITE_P(Responses, DeleteHistoryTest,
                         ::testing::Values(DeleteCase{1000, true, true, true},
                                           DeleteCase{1000, false, true, false},
                                           DeleteCase{1001, true, false, false},
                                           DeleteCase{0, true, false, false}));

TEST_F(CoordinatorTest, FocusIsRequestedOnALaterTurn) {
    attachWindow();
    auto field = NativeView::make({{10, 10}, {200, 22}});
    window_->contentView()->addSubview(field);
    elvo::CustomConfigurationTextField host;
    coordinator_->makeFirstResponder(host, field);
    // Nothing has focus yet, because the request is queued; it takes effect when the queue runs.
    EXPECT_EQ(window_->firstResponder(), nullptr);
    test_.runUntilIdle();
    EXPECT_EQ(window_->firstResponder(), field);
}

struct ClickCase {
    const char* name;
    EventType type;
    // In window coordinates, not in those of the field or its box.
    platform::window::Point location;
    bool outside;
};

class ClickOutsideTest : public CoordinatorTest, public ::testing::WithParamInterface<ClickCase> {
  protected:
    // The field sits inside a box, so the monitor has to convert through both frames: 100+20 and
    // 100+30 put its corner at (120, 130), and its size of 200 by 22 ends it at (320, 152). The
    // closure keeps a reference to the caller's counter, so deliver events just while that counter
    // is alive.
    std::shared_ptr<NativeView> installOnField(int& clicks) {
        attachWindow();
        auto box = NativeView::make({{100, 100}, {300, 100}});
        auto field = NativeView::make({{20, 30}, {200, 22}});
        window_->contentView()->addSubview(box);
        box->addSubview(field);
        coordinator_->installClickOutsideMonitor(field, [&clicks] { ++clicks; });
        return field;
    }
};

TEST_P(ClickOutsideTest, OnlyMouseDownsOutsideTheFieldCallTheClosureAndEveryEventGoesOn) {
    int clicks = 0;
    installOnField(clicks);
    // Bits 1, 3 and 25 are set: 0x2 + 0x8 + 0x2000000.
    EXPECT_EQ(coordinator_->clickOutsideEventMask, 0x200000Au);
    auto delivered =
        device().eventMonitors().deliver({GetParam().type, GetParam().location, window_});
    // Holds for inside and outside clicks alike: the monitor observes events and does not swallow
    // them.
    EXPECT_TRUE(delivered);
    EXPECT_EQ(clicks, GetParam().outside ? 1 : 0);
}

// (125, 135) and (319, 151) lie within the field's 120 to 320 by 130 to 152; (110, 110) is in the
// box but left of and below those ranges. The last three cases use an outside point, so the event
// type alone keeps the closure from running. GoogleTest puts the names into the test names, so
// they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Events, ClickOutsideTest,
    ::testing::Values(
        ClickCase{"LeftOutside", EventType::leftMouseDown, {10, 10}, true},
        ClickCase{"RightOutside", EventType::rightMouseDown, {500, 500}, true},
        ClickCase{"OtherInTheBox",
                  EventType::otherMouseDown,
                  {110, 110},
                  true},  // in the box, not the field
        ClickCase{"LeftInside", EventType::leftMouseDown, {125, 135}, false},  // inside the field
        ClickCase{"OtherInsideCorner", EventType::otherMouseDown, {319, 151}, false},
        ClickCase{"LeftUp", EventType::leftMouseUp, {10, 10}, false},
        ClickCase{"Moved", EventType::mouseMoved, {10, 10}, false},
        ClickCase{"KeyDown", EventType::keyDown, {10, 10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterized fixture, used for its helper; GetParam may not be called
// here.
TEST_F(ClickOutsideTest, OneMonitorAtATimeAndRemovalClearsTheToken) {
    int clicks = 0;
    auto field = installOnField(clicks);
    auto first = coordinator_->clickEventMonitor;
    // Adds 10 where the first closure adds 1, so the total tells which one ran: 10 is the new one
    // alone, 11 would be both.
    coordinator_->installClickOutsideMonitor(field, [&clicks] { clicks += 10; });
    EXPECT_EQ(device().eventMonitors().monitorCount(), 1u);
    EXPECT_NE(coordinator_->clickEventMonitor, first);
    device().eventMonitors().deliver({EventType::leftMouseDown, {1, 1}, window_});
    EXPECT_EQ(clicks, 10);

    coordinator_->removeClickOutsideMonitor();
    EXPECT_FALSE(coordinator_->clickEventMonitor);
    EXPECT_EQ(device().eventMonitors().monitorCount(), 0u);
    // Removing without a monitor is allowed and changes nothing.
    coordinator_->removeClickOutsideMonitor();
    EXPECT_FALSE(coordinator_->clickEventMonitor);

    // When the platform refuses the monitor, the token stays empty, so it can still be read as "a
    // monitor is installed".
    device().eventMonitors().setRefuseMonitors(true);
    coordinator_->installClickOutsideMonitor(field, [] {});
    EXPECT_FALSE(coordinator_->clickEventMonitor);
}

}  // namespace
