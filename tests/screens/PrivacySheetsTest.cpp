#include <gtest/gtest.h>

#include "screens/ElvoAndPrivacySheetView.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::ElvoAndPrivacySheetView;
using platform::sim::SimOnboardingKit;

// Places the sheet host while the view model's flag is true, as the footers do; counts the
// writes of false that reach the flag.
struct FlaggedHost {
    std::shared_ptr<elvo::PreferencesViewModel> model;
    std::shared_ptr<int> clears;
    ui::Node body() const {
        auto flag = ui::bind(model, &elvo::PreferencesViewModel::showAboutElvoAndPrivacySheet);
        ui::Binding<bool> counted([flag] { return flag.get(); },
                                  [flag, clears = clears](bool value) {
                                      *clears += value ? 0 : 1;
                                      flag.set(value);
                                  });
        return ui::VStack{flag.get() ? ui::Node(ElvoAndPrivacySheetView{counted})
                                     : ui::Node(ui::Empty())}
            .observing(model);
    }
};

TEST(ElvoAndPrivacySheetViewTest, PlacingPresentsOnceOverThePaneWindowAndClosingClearsTheFlagOnce) {
    ScreenHarness pane;
    auto clears = std::make_shared<int>(0);
    pane.mount(FlaggedHost{pane.model, clears});
    auto& kit = pane.device().onboardingKit();
    EXPECT_EQ(kit.presentations(), 0);

    pane.model->showAboutElvoAndPrivacySheet.set(true);
    pane.settle();
    ASSERT_EQ(kit.sheets().size(), 1u);
    EXPECT_EQ(kit.sheets()[0].kind, SimOnboardingKit::Kind::unifiedAbout);
    EXPECT_EQ(kit.sheets()[0].identifiers,
              (std::vector<std::string>{"com.ostrel.onboarding.elvo",
                                        "com.ostrel.onboarding.elvosuggestions"}));
    EXPECT_EQ(kit.sheets()[0].window.lock(), pane.window);
    EXPECT_NE(pane.outline().find("frame={maxWidth:0 maxHeight:0}"), std::string::npos)
        << pane.outline();

    pane.model->showWizletSheet.set(true);  // any other change re-renders the host in place
    pane.settle();
    EXPECT_EQ(kit.presentations(), 1);

    ASSERT_TRUE(kit.closeSheet());
    pane.settle();
    EXPECT_FALSE(pane.model->showAboutElvoAndPrivacySheet.get());
    EXPECT_EQ(*clears, 1);
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::nativeHost)), nullptr);

    pane.model->showAboutElvoAndPrivacySheet.set(true);
    pane.settle();
    EXPECT_EQ(kit.presentations(), 2) << "a new placement presents again";
}

TEST(ElvoAndPrivacySheetViewTest, WithoutAPresenterTheFlagStaysTrue) {
    ScreenHarness pane(
        Json{{"onboardingKit",
              {{"bundles", {{"com.ostrel.onboarding.elvosuggestions", {{"presenter", false}}}}}}}});
    auto clears = std::make_shared<int>(0);
    pane.model->showAboutElvoAndPrivacySheet.set(true);
    pane.mount(FlaggedHost{pane.model, clears});
    EXPECT_EQ(pane.device().onboardingKit().presentations(), 0);
    EXPECT_TRUE(pane.model->showAboutElvoAndPrivacySheet.get());
    EXPECT_EQ(*clears, 0);
}

}  // namespace
