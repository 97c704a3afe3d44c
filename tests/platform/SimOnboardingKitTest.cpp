/*
 * Checks the simulated onboarding kit behind bundles, privacy presenters and the current-window
 * action. The profile decides which bundles exist, whether each has a privacy flow and whether it
 * can be shown. Presenting adds a sheet to the kit, which keeps it after the presenter is gone and
 * until closeSheet removes it and calls the dismiss handler. The last test covers how a view's
 * environment finds the window that such a sheet would need.
 */
#include "platform/sim/SimOnboardingKit.h"

#include <gtest/gtest.h>

#include "platform/services/OnboardingBundle.h"
#include "platform/services/PrivacyPresenter.h"
#include "platform/ui/CurrentWindow.h"
#include "platform/ui/EnvironmentValues.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::services::OnboardingBundle;
using platform::services::PrivacyPresenter;
using platform::sim::SimOnboardingKit;
using platform::window::NativeWindow;

// One bundle per case: a titled flow, a flow without a title, no flow at all, and one that cannot
// be presented. Bundles absent from this list are unknown to the kit.
const nlohmann::json kitProfile = {
    {"onboardingKit",
     {{"bundles",
       {{"com.ostrel.onboarding.elvo", {{"privacyButtonTitle", "About"}}},
        {"com.ostrel.onboarding.untitled", nlohmann::json::object()},
        {"com.ostrel.onboarding.flowless", {{"privacyFlow", false}}},
        {"com.ostrel.onboarding.unshowable", {{"presenter", false}}}}}}}};

TEST(SimOnboardingKit, BundlesGiveTheirFlowsTitleOrNothing) {
    elvo::testing::TestPlatform test(kitProfile);
    EXPECT_EQ(OnboardingBundle::create("com.ostrel.onboarding.elvo")
                  ->privacyFlow()
                  ->localizedButtonTitle(),
              "About");
    // The flow exists here and only its title is empty, so the call through the pointer is valid;
    // the flowless bundle below returns null instead.
    EXPECT_EQ(OnboardingBundle::create("com.ostrel.onboarding.untitled")
                  ->privacyFlow()
                  ->localizedButtonTitle(),
              std::nullopt);
    EXPECT_EQ(OnboardingBundle::create("com.ostrel.onboarding.flowless")->privacyFlow(), nullptr);
    EXPECT_EQ(OnboardingBundle::create("com.ostrel.onboarding.unknown"), nullptr);
}

TEST(SimOnboardingKit, ASheetStaysOnItsWindowUntilClosedAndCallsTheHandlerSetAfterPresent) {
    elvo::testing::TestPlatform test(kitProfile);
    auto& kit = test.device().onboardingKit();
    auto window = NativeWindow::make({400, 300});
    // Declared outside the block because the handler holds a reference to it and runs after the
    // presenter has been destroyed.
    int dismissals = 0;
    {
        auto presenter = PrivacyPresenter::splash("com.ostrel.onboarding.elvo");
        ASSERT_TRUE(presenter);
        presenter->setPresentingWindow(window);
        presenter->present();
        // Set after present on purpose: the open sheet must pick up a handler that arrives late.
        presenter->setDismissHandler([&dismissals] { ++dismissals; });
    }
    ASSERT_EQ(kit.sheets().size(), 1u);
    EXPECT_EQ(kit.sheets()[0].kind, SimOnboardingKit::Kind::splash);
    // The sheet refers to its window weakly, so lock is needed to compare it.
    EXPECT_EQ(kit.sheets()[0].window.lock(), window);
    EXPECT_EQ(kit.presentations(), 1);

    EXPECT_TRUE(kit.closeSheet());
    // Nothing is left to close, so this returns false and the handler is not called a second time.
    EXPECT_FALSE(kit.closeSheet());
    EXPECT_EQ(dismissals, 1);
    EXPECT_TRUE(kit.sheets().empty());
}

TEST(SimOnboardingKit, PresentersExistOnlyForBundlesTheKitCanShow) {
    elvo::testing::TestPlatform test(kitProfile);
    EXPECT_FALSE(PrivacyPresenter::splash("com.ostrel.onboarding.unknown"));
    EXPECT_FALSE(PrivacyPresenter::splash("com.ostrel.onboarding.unshowable"));
    // A single bundle that cannot be shown refuses the whole list, and an empty list is refused as
    // well.
    EXPECT_FALSE(PrivacyPresenter::unifiedAbout(
        {"com.ostrel.onboarding.elvo", "com.ostrel.onboarding.unknown"}));
    EXPECT_FALSE(PrivacyPresenter::unifiedAbout({}));

    auto about = PrivacyPresenter::unifiedAbout(
        {"com.ostrel.onboarding.elvo", "com.ostrel.onboarding.untitled"});
    ASSERT_TRUE(about);
    about->present();  // no window: the kit shows the sheet on its own
    // Takes a copy of the list, so it stays as it was even if the kit changes later.
    auto sheets = test.device().onboardingKit().sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].kind, SimOnboardingKit::Kind::unifiedAbout);
    EXPECT_EQ(sheets[0].identifiers, (std::vector<std::string>{"com.ostrel.onboarding.elvo",
                                                               "com.ostrel.onboarding.untitled"}));
    EXPECT_EQ(sheets[0].window.lock(), nullptr);
}

TEST(CurrentWindowAction, HandsTheHostingViewsWindowUnlessTheEnvironmentHasItsOwn) {
    namespace ui = platform::ui;
    auto window = NativeWindow::make({400, 300});
    std::shared_ptr<NativeWindow> received;
    auto keep = [&received](const std::shared_ptr<NativeWindow>& given) { received = given; };

    // The action passes the window to a callback instead of returning it; it finds it through the
    // hosting view in the environment.
    ui::currentWindowAction(ui::Environment{}.with(ui::env::hostingView, window->contentView()))(
        keep);
    EXPECT_EQ(received, window);

    ui::currentWindowAction(ui::Environment{})(keep);
    // received held the first window until now, so null proves that the callback ran even without
    // a hosting view.
    EXPECT_EQ(received, nullptr);

    auto other = NativeWindow::make({10, 10});
    // Both sources are present and disagree; the environment's own action must win over the
    // hosting view's window.
    ui::currentWindowAction(ui::Environment{}
                                .with(ui::env::hostingView, window->contentView())
                                .with<ui::CurrentWindowAction>(
                                    ui::env::withCurrentWindow,
                                    [other](const ui::WindowHandler& handler) { handler(other); }))(
        keep);
    EXPECT_EQ(received, other);
}

}  // namespace
