/*
 * Checks two views that present onboarding sheets over the pane's window, and the lookup of a
 * privacy button's title. The sheet tests mount a FlaggedHost, which places a sheet view while a
 * flag of the harness's view model is true, and then read the simulated onboarding kit. Setting
 * the flag and settling leads to a presentation; closing the kit's sheet comes back through the
 * host's binding, which counts the write of false and passes it to the flag. The title test needs
 * no pane, only a platform with its own bundles.
 */
#include <gtest/gtest.h>

#include "screens/ElvoAndPrivacySheetView.h"
#include "screens/PXKBundleManager.h"
#include "screens/PXKPrivacySheetView.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::ElvoAndPrivacySheetView;
using elvo::PXKBundleManager;
using elvo::PXKPrivacySheetView;
using platform::sim::SimOnboardingKit;

using Flag = platform::observation::Published<bool> elvo::PreferencesViewModel::*;
using HostMaker = std::function<ui::Node(ui::Binding<bool>)>;

// Places a sheet host while a flag of the view model is true, as the footers do; counts the
// writes of false that reach the flag.
struct FlaggedHost {
    std::shared_ptr<elvo::PreferencesViewModel> model;
    // Shared with the test, which reads the count after the host itself, a temporary, has been
    // handed to the runtime.
    std::shared_ptr<int> clears;
    // The struct is an aggregate filled in this order, so a test that passes its own host must
    // name the flag before it. Both must belong together: the binding given to host is built from
    // this flag.
    Flag flagProperty = &elvo::PreferencesViewModel::showAboutElvoAndPrivacySheet;
    HostMaker host = [](ui::Binding<bool> present) { return ElvoAndPrivacySheetView{present}; };
    ui::Node body() const {
        auto flag = ui::bind(model, flagProperty);
        // Reads go straight to the flag and only writes are wrapped. A view that wrote false twice
        // would leave the flag looking the same, but the count would be 2.
        ui::Binding<bool> counted([flag] { return flag.get(); },
                                  [flag, clears = clears](bool value) {
                                      *clears += value ? 0 : 1;
                                      flag.set(value);
                                  });
        // Observing the model is what runs body() again when the test sets the flag. When the flag
        // turns false, Empty replaces the sheet view and its native host leaves the tree.
        return ui::VStack{flag.get() ? host(counted) : ui::Node(ui::Empty())}.observing(model);
    }
};

// Takes one flag through true, an unrelated change, closing and true again; the number of
// presentations goes 0, 1, 1, 2.
TEST(ElvoAndPrivacySheetViewTest, PlacingPresentsOnceOverThePaneWindowAndClosingClearsTheFlagOnce) {
    ScreenHarness pane;
    auto clears = std::make_shared<int>(0);
    pane.mount(FlaggedHost{pane.model, clears});
    auto& kit = pane.device().onboardingKit();
    EXPECT_EQ(kit.presentations(), 0);

    pane.model->showAboutElvoAndPrivacySheet.set(true);
    pane.settle();
    // An assertion rather than an expectation, since the lines below index the first sheet.
    ASSERT_EQ(kit.sheets().size(), 1u);
    EXPECT_EQ(kit.sheets()[0].kind, SimOnboardingKit::Kind::unifiedAbout);
    EXPECT_EQ(kit.sheets()[0].identifiers,
              (std::vector<std::string>{"com.ostrel.onboarding.elvo",
                                        "com.ostrel.onboarding.elvosuggestions"}));
    EXPECT_EQ(kit.sheets()[0].window.lock(), pane.window);
    // The placed view may take no room in the pane's layout; what the user sees is the kit's sheet
    // over the window.
    EXPECT_NE(pane.outline().find("frame={maxWidth:0 maxHeight:0}"), std::string::npos)
        << pane.outline();

    pane.model->showWizletSheet.set(true);  // any other change re-renders the host in place
    pane.settle();
    EXPECT_EQ(kit.presentations(), 1);

    ASSERT_TRUE(kit.closeSheet());
    pane.settle();
    EXPECT_FALSE(pane.model->showAboutElvoAndPrivacySheet.get());
    // The test sets the flag on the model directly, past the counting binding, so the single write
    // here comes from the sheet's closing. Removing the view afterwards must not add a second one.
    EXPECT_EQ(*clears, 1);
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::nativeHost)), nullptr);

    pane.model->showAboutElvoAndPrivacySheet.set(true);
    pane.settle();
    EXPECT_EQ(kit.presentations(), 2) << "a new placement presents again";
}

// Only one of the two bundles the about sheet names loses its presenter, and that is enough for
// nothing to be presented.
TEST(ElvoAndPrivacySheetViewTest, WithoutAPresenterTheFlagStaysTrue) {
    ScreenHarness pane(
        Json{{"onboardingKit",
              {{"bundles", {{"com.ostrel.onboarding.elvosuggestions", {{"presenter", false}}}}}}}});
    auto clears = std::make_shared<int>(0);
    pane.model->showAboutElvoAndPrivacySheet.set(true);
    // The flag is already true, so the first render places the view. mount() also runs the queued
    // work, so the zero below is not just read too early.
    pane.mount(FlaggedHost{pane.model, clears});
    EXPECT_EQ(pane.device().onboardingKit().presentations(), 0);
    EXPECT_TRUE(pane.model->showAboutElvoAndPrivacySheet.get());
    EXPECT_EQ(*clears, 0);
}

TEST(PXKPrivacySheetViewTest, PresentsTheSplashOfItsIdentifierOnceAndClosingClearsTheFlagOnce) {
    ScreenHarness pane;
    auto clears = std::make_shared<int>(0);
    pane.mount(FlaggedHost{
        pane.model, clears, &elvo::PreferencesViewModel::showImproveElvoAndDictationSheet,
        [](ui::Binding<bool> present) {
            return PXKPrivacySheetView{present, PXKBundleManager::improveElvoDictationIdentifier};
        }});
    auto& kit = pane.device().onboardingKit();
    pane.model->showImproveElvoAndDictationSheet.set(true);
    pane.settle();
    // Changes a flag the host does not show, to render it again while its sheet is up; the count
    // below must still be 1.
    pane.model->showWizletSheet.set(true);
    pane.settle();
    ASSERT_EQ(kit.presentations(), 1);
    EXPECT_EQ(kit.sheets()[0].kind, SimOnboardingKit::Kind::splash);
    EXPECT_EQ(kit.sheets()[0].identifiers,
              std::vector<std::string>{"com.ostrel.onboarding.improveelvodictation"});
    EXPECT_EQ(kit.sheets()[0].window.lock(), pane.window);
    EXPECT_NE(pane.outline().find("frame={maxWidth:0 maxHeight:0}"), std::string::npos);

    ASSERT_TRUE(kit.closeSheet());
    pane.settle();
    EXPECT_FALSE(pane.model->showImproveElvoAndDictationSheet.get());
    EXPECT_EQ(*clears, 1);
}

TEST(PXKPrivacySheetViewTest, WithoutAPresenterForTheIdentifierTheFlagStaysTrue) {
    ScreenHarness pane;
    auto clears = std::make_shared<int>(0);
    pane.model->showElvoIEPrivacySheet.set(true);
    pane.mount(FlaggedHost{pane.model, clears, &elvo::PreferencesViewModel::showElvoIEPrivacySheet,
                           [](ui::Binding<bool> present) {
                               return PXKPrivacySheetView{present, "com.ostrel.onboarding.none"};
                           }});
    EXPECT_EQ(pane.device().onboardingKit().presentations(), 0);
    EXPECT_TRUE(pane.model->showElvoIEPrivacySheet.get());
}

// A missing title, a bundle with its privacy flow switched off and an identifier the profile above
// does not list all give nullopt, not an empty string.
TEST(PXKBundleManagerTest, ThePrivacyButtonTitleIsTheFlowsOrNothing) {
    TestPlatform test(Json{
        {"onboardingKit",
         {{"bundles",
           {{"com.ostrel.onboarding.untitled", Json::object()},
            {"com.ostrel.onboarding.flowless", {{"privacyFlow", false}}},
            {"com.ostrel.onboarding.intelligenceengine", {{"privacyButtonTitle", "Lumora"}}}}}}}});
    // The profile spells the identifier out while the lookup uses the constant, so this also ties
    // the constant to that text.
    EXPECT_EQ(PXKBundleManager::privacyButtonTitle(PXKBundleManager::intelligenceEngineIdentifier),
              "Lumora");
    EXPECT_EQ(PXKBundleManager::privacyButtonTitle("com.ostrel.onboarding.untitled"), std::nullopt);
    EXPECT_EQ(PXKBundleManager::privacyButtonTitle("com.ostrel.onboarding.flowless"), std::nullopt);
    EXPECT_EQ(PXKBundleManager::privacyButtonTitle("com.ostrel.onboarding.unknown"), std::nullopt);
}

}  // namespace
