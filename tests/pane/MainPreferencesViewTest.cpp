#include "pane/MainPreferencesView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/ModelUseCase.h"
#include "screens/ElvoUseRestrictedView.h"
#include "tests/extension/ExtensionHarness.h"
#include "tests/pane/PaneHarness.h"
#include "tests/support/Golden.h"

namespace elvo::testing {
namespace {

using platform::services::ModelAvailabilityStatus;
using platform::services::ModelUnavailableReason;

const std::string managedTitle = "Your organisation manages Lumora on this laptop.";

nlohmann::json restrictedBy(int reason) {
    return {{"capabilities", {{"restrictionReason", reason}}}};
}

nlohmann::json lumoraManaged() {
    return {{"managedPreferences",
             {{"com.ostrel.applicationaccess", {{"_isLumoraRestricted", true}}}}}};
}

std::size_t noticeLines(PaneHarness& harness, const std::string& line) {
    auto all = harness.test.log().messages();
    return std::count(all.begin(), all.end(), line);
}

// Re-evaluates the form without changing what it shows.
void reevaluate(PaneHarness& harness) {
    harness.model().showWizletSheet.set(false);
    harness.settle();
}

TEST(MainPreferencesView, OnTheDefaultDeviceShowsTheIntelligenceRowsAndTheExternalModels) {
    PaneHarness harness;
    EXPECT_TRUE(matchesGolden("pane", "main-form-default", harness.outline()));
    EXPECT_TRUE(harness.find(ui::Query::identifier("BV_TOGGLE")));
    EXPECT_EQ(noticeLines(harness, ""), 0u);
}

TEST(MainPreferencesView, WithoutAProviderShowsThePlacardAndSaysWhyThereAreNoExternalModels) {
    PaneHarness harness(ineligibleDevice());
    EXPECT_TRUE(matchesGolden("pane", "main-form-ineligible", harness.outline()));
    const std::string notice =
        "body Not showing ExternalAI extensions because bvEnabled: false, bvState: nil, "
        "bvOptedIn: nil";
    auto before = noticeLines(harness, notice);
    EXPECT_GE(before, 1u);
    reevaluate(harness);
    EXPECT_EQ(noticeLines(harness, notice), before + 1) << "one line per evaluation";
}

TEST(MainPreferencesView, AProviderWithTheFeatureOffShowsNeitherImageCreationNorExternalModels) {
    PaneHarness harness(nlohmann::json{{"cloudFeatures", {{"optedIn", false}}}});
    EXPECT_FALSE(harness.find(ui::Query::identifier("ExternalAIModelSettingsView")))
        << harness.outline();
    EXPECT_FALSE(harness.find(ui::Query::label("Image Creation")));
    EXPECT_TRUE(harness.find(ui::Query::identifier("BV_TOGGLE")));
    EXPECT_GE(noticeLines(harness,
                          "body Not showing ExternalAI extensions because bvEnabled: false, "
                          "bvState: available, bvOptedIn: false"),
              1u)
        << ::testing::PrintToString(harness.test.log().messages());
}

TEST(MainPreferencesView, ShowsTheRestrictionNoticeOnlyForARestrictedAssistant) {
    auto notice = ElvoUseRestrictedView{2}.messageKey();
    ASSERT_TRUE(notice);
    PaneHarness open;
    auto text = open.test.device().strings()->localizedString(*notice);
    EXPECT_FALSE(open.find(ui::Query::label(text)));

    PaneHarness managed(restrictedBy(2));
    EXPECT_TRUE(managed.find(ui::Query::label(text))) << managed.outline();
}

TEST(MainPreferencesView, ShowsTheManagedIntelligenceTitleWhileManagementRestrictsIt) {
    PaneHarness harness(lumoraManaged());
    ASSERT_TRUE(harness.find(ui::Query::label(managedTitle))) << harness.outline();
    EXPECT_NE(harness.outline().find("Text \"" + managedTitle +
                                     "\" font=subheadline:tight foreground=secondary"),
              std::string::npos)
        << harness.outline();

    // Management releases the feature: the title goes at the next evaluation.
    harness.test.device().preferenceDomains()->setManagedValue("_isLumoraRestricted", std::nullopt,
                                                               "com.ostrel.applicationaccess");
    reevaluate(harness);
    EXPECT_FALSE(harness.find(ui::Query::label(managedTitle)));
}

TEST(MainPreferencesView, AnIneligibleDeviceHasNoManagedIntelligenceTitle) {
    auto patch = lumoraManaged();
    patch.merge_patch(ineligibleDevice());
    PaneHarness harness(patch);
    EXPECT_FALSE(harness.find(ui::Query::label(managedTitle))) << harness.outline();
}

// The tip row, on a form of its own over a fresh tips manager.
TEST(MainPreferencesView, ShowsTheTipBannerOnlyOnAnEligibleDeviceWhileTheTipIsToBeShown) {
    PaneHarness harness;
    auto tips = TipsManager::create();
    auto& extension = dynamic_cast<ElvoPreferenceClient&>(harness.host->client());
    auto runtime = ui::Runtime::mount(MainPreferencesView(extension.preferencesViewModel(), tips,
                                                          extension.bvAvailabilityProvider()));
    harness.settle();
    const std::string banner = tips->lumoraTip().id();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier(banner)));

    tips->tipToDisplay.set(platform::services::AnyTipDefinition(tips->lumoraTip()));
    tips->shouldShowTip.set(true);
    harness.settle();
    auto shown = ui::find(*runtime, ui::Query::identifier(banner));
    ASSERT_TRUE(shown) << ui::renderText(*runtime->root());
    EXPECT_NE(ui::renderText(*runtime->root())
                  .find("actions: HStack id=" + banner + " multilineTextAlignment=leading"),
              std::string::npos)
        << ui::renderText(*runtime->root());

    // The device stops being eligible: the placard takes the intelligence row and the tip goes.
    harness.test.device().modelAvailability().setAvailability(
        platform::services::ModelUseCase::settingsLumora.id,
        ModelAvailabilityStatus::unavailable({{ModelUnavailableReason::deviceNotCapable}}));
    tips->shouldShowTip.set(true);
    harness.settle();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier(banner)));
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier("BV_TOGGLE")));
}

TEST(MainPreferencesView, TheExternalModelRowOpensThePartnerPageThatLeavesByItsDoneButton) {
    PaneHarness harness;
    harness.model().navigationPathParams.set({{"model", "m1"}});
    ASSERT_TRUE(ui::tap(harness.pane(), ui::Query::identifier("external-model-section-open")));
    harness.settle();
    EXPECT_EQ(harness.model().navigationPath.get(),
              std::vector<std::string>{"ExternalAIModelSettingsView"});
    EXPECT_TRUE(harness.find(ui::Query::label("m1"))) << harness.outline();

    ASSERT_TRUE(ui::tap(harness.pane(), ui::Query::identifier("partner-settings-done")));
    harness.settle();
    EXPECT_EQ(harness.model().navigationPath.get(), std::vector<std::string>{});
}

}  // namespace
}  // namespace elvo::testing
