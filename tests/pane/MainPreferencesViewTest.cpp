/*
 * Checks which rows, notices and sheets the main form shows for different device configurations.
 * Each test describes the device by a JSON patch, mounts the pane over it, and compares the
 * outline, single elements or log lines with what that state should give. Changes made after
 * mounting go through the model or the device and need a settle before they are read. The form
 * logs as it is evaluated, so the tests count log lines to tell how often a branch ran.
 */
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

// The number has to match the one given to ElvoUseRestrictedView where a test looks for the
// notice, since that view picks the message by it.
nlohmann::json restrictedBy(int reason) {
    return {{"capabilities", {{"restrictionReason", reason}}}};
}

// Puts the restriction into the managed domain. The test that releases it clears the same key in
// the same domain, so the two have to stay in step.
nlohmann::json lumoraManaged() {
    return {{"managedPreferences",
             {{"com.ostrel.applicationaccess", {{"_isLumoraRestricted", true}}}}}};
}

// Counts messages equal to the whole line, so a notice with other values in it is not included.
// The log keeps growing during a test, so callers compare with an earlier count or clear it first.
std::size_t noticeLines(PaneHarness& harness, const std::string& line) {
    auto all = harness.test.log().messages();
    return std::count(all.begin(), all.end(), line);
}

// Re-evaluates the form without changing what it shows.
void reevaluate(PaneHarness& harness) {
    // The flag is already false in the tests that use this. Setting it again still publishes a
    // change, and that makes the form evaluate once more.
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
    // The number of evaluations during mounting is not fixed, so at least one notice is required
    // here and the check after the reevaluation is relative to this count.
    auto before = noticeLines(harness, notice);
    EXPECT_GE(before, 1u);
    reevaluate(harness);
    EXPECT_EQ(noticeLines(harness, notice), before + 1) << "one line per evaluation";
}

// Here a provider exists and reports the feature as available, but opted out. The toggle therefore
// stays, so the feature can be switched on, while the rows that depend on it go. The notice shows
// available and false where the ineligible device shows nil.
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
    // The expected text comes from the view's message key and the device's strings, so a change of
    // wording does not break the test.
    auto notice = ElvoUseRestrictedView{2}.messageKey();
    ASSERT_TRUE(notice);
    PaneHarness open;
    auto text = open.test.device().strings()->localizedString(*notice);
    // Shows that the text is absent on an unrestricted device; otherwise finding it below would
    // not tie it to the restriction.
    EXPECT_FALSE(open.find(ui::Query::label(text)));

    PaneHarness managed(restrictedBy(2));
    EXPECT_TRUE(managed.find(ui::Query::label(text))) << managed.outline();
}

// Restricted, the requests section and its buttons take no input; the other rows still do.
TEST(MainPreferencesView, ARestrictedAssistantDisablesOnlyTheRequestsSection) {
    PaneHarness harness(restrictedBy(2));
    auto requests = harness.find(ui::Query::label("Requests").andKind(ui::Kind::section));
    ASSERT_TRUE(requests) << harness.outline();
    EXPECT_FALSE(requests->isEnabled());
    // Searched for inside the requests section, so the toggle tested is one that must inherit the
    // section's disabled state.
    auto assistant = ui::find(requests, ui::Query::label("Elvo").andKind(ui::Kind::toggle));
    ASSERT_TRUE(assistant);
    // flip returns false when the toggle takes no input. The feature's toggle lies outside the
    // section and has to accept the same gesture.
    EXPECT_FALSE(ui::flip(harness.pane(), assistant));
    EXPECT_TRUE(ui::flip(harness.pane(), ui::Query::identifier("BV_TOGGLE")));
}

TEST(MainPreferencesView, TheSafetyButtonJoinsTheRequestsActionsOnlyInTheUnitedKingdom) {
    struct RegionCase {
        std::string locale;
        bool shown;
    };
    // The plain en identifier has a language but no region, so it covers a device where the
    // country is unknown: the button must stay away.
    for (const auto& [locale, shown] :
         {RegionCase{"en_GB", true}, RegionCase{"en_US", false}, RegionCase{"en", false}}) {
        PaneHarness harness(nlohmann::json{{"locale", {{"identifier", locale}}}});
        auto requests = harness.find(ui::Query::label("Requests").andKind(ui::Kind::section));
        ASSERT_TRUE(requests);
        auto actions = requests->slot(ui::Slot::actions);
        ASSERT_TRUE(actions);
        // The suggestions button, then the safety button under it.
        EXPECT_EQ(ui::findAll(actions, ui::Query::kind(ui::Kind::button)).size(), shown ? 2u : 1u)
            << locale << "\n"
            << harness.outline();
    }
}

TEST(MainPreferencesView, ShowsTheDeviceProcessingFooterOnlyWithAText) {
    PaneHarness harness;
    // All three values go through one form in this order. The empty and the missing text come
    // after "Ready." and so also show that a footer already on screen is taken away.
    for (auto [text, shown] : {std::pair<std::optional<std::string>, bool>{"Ready.", true},
                               {"", false},
                               {std::nullopt, false}}) {
        harness.model().deviceProcessingFooterText.set(text);
        harness.settle();
        EXPECT_EQ(static_cast<bool>(harness.find(ui::Query::label("Ready."))), shown)
            << text.value_or("nil");
    }
}

// Each appearance of the onboarding sheet sends action 7, then logs and clears the follow-up.
TEST(MainPreferencesView, EachAppearanceOfTheOnboardingSheetSendsItsEventAndClearsTheFollowUp) {
    // Recording is switched on so that the events sent can be read back and their payload checked.
    PaneHarness harness(nlohmann::json{{"analytics", {{"records", true}}}});
    auto& device = harness.test.device();
    const std::string cleared = "body #BVS : Clearing BV CFU";
    for (std::size_t shown = 1; shown <= 2; ++shown) {
        // Clearing the log makes the count of the follow-up line start anew in each round. The
        // device's count of clears is not reset, so it must be 1 after the first appearance and 2
        // after the second.
        harness.test.log().clear();
        auto eventsBefore = device.analytics().eventsSent();
        harness.model().showWizletSheet.set(true);
        harness.settle();
        // The match includes the line break and the indentation, so the native host has to sit
        // directly under the sheet with this frame.
        EXPECT_NE(harness.outline().find("Sheet\n          NativeHost \"WizletView\" "
                                         "frame={width:480 height:640}"),
                  std::string::npos)
            << harness.outline();
        auto events = device.analytics().events();
        ASSERT_EQ(events.size(), eventsBefore + 1);
        EXPECT_EQ(events.back().payload->at("act").int64(), 7);
        EXPECT_EQ(noticeLines(harness, cleared), 1u);
        EXPECT_EQ(device.cloudFeatures().followUpClears(), shown);
        // Dismissing has to lower the model's flag. If it stayed true, setting it in the next
        // round would not be a new appearance.
        ASSERT_TRUE(ui::dismiss(harness.pane()));
        harness.settle();
        EXPECT_FALSE(harness.model().showWizletSheet.get());
    }
}

TEST(MainPreferencesView, WithoutAProviderTheOnboardingSheetIsEmpty) {
    PaneHarness harness(ineligibleDevice());
    harness.model().showWizletSheet.set(true);
    harness.settle();
    auto sheets = harness.pane().presentations();
    // The sheet itself is still presented, because the flag alone raises it; just its content
    // needs a provider.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_TRUE(sheets.front()->children().empty() ||
                !ui::find(sheets.front(), ui::Query::kind(ui::Kind::nativeHost)));
    // With no onboarding view to appear, the follow-up must not be cleared either.
    EXPECT_EQ(noticeLines(harness, "body #BVS : Clearing BV CFU"), 0u);
}

TEST(MainPreferencesView, ShowsTheManagedIntelligenceTitleWhileManagementRestrictsIt) {
    PaneHarness harness(lumoraManaged());
    ASSERT_TRUE(harness.find(ui::Query::label(managedTitle))) << harness.outline();
    // The outline line is compared as well as the label, to cover the font and the secondary color
    // of the title.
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
    // merge_patch joins nested objects and lets the second patch win where both set a key. The
    // device is thus both managed and ineligible, and ineligibility must hide the title.
    patch.merge_patch(ineligibleDevice());
    PaneHarness harness(patch);
    EXPECT_FALSE(harness.find(ui::Query::label(managedTitle))) << harness.outline();
}

// The tip row, on a form of its own over a fresh tips manager.
TEST(MainPreferencesView, ShowsTheTipBannerOnlyOnAnEligibleDeviceWhileTheTipIsToBeShown) {
    PaneHarness harness;
    // A manager of its own keeps tip state that other tests left in the shared one out of this
    // form.
    auto tips = TipsManager::create();
    auto& extension = dynamic_cast<ElvoPreferenceClient&>(harness.host->client());
    // This form is separate from the pane's own, so its elements are looked up in this runtime,
    // while the harness's settle still brings changes to it.
    auto runtime = ui::Runtime::mount(MainPreferencesView(extension.preferencesViewModel(), tips,
                                                          extension.bvAvailabilityProvider()));
    harness.settle();
    const std::string banner = tips->lumoraTip().id();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier(banner)));

    // One value says which tip to show and the other whether to show it. Both are set before
    // settling, so the form is checked with the pair complete.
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
    // The flag keeps its value, but writing it makes the form evaluate again. The tip is still
    // meant to be shown, so the banner's absence comes from the lost eligibility.
    tips->shouldShowTip.set(true);
    harness.settle();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier(banner)));
    EXPECT_FALSE(ui::find(*runtime, ui::Query::identifier("BV_TOGGLE")));
}

TEST(MainPreferencesView, TheExternalModelRowOpensThePartnerPageThatLeavesByItsDoneButton) {
    PaneHarness harness;
    // The parameters are set before the tap and have to survive it, since the page finds m1 in
    // them.
    harness.model().navigationPathParams.set({{"model", "m1"}});
    ASSERT_TRUE(ui::tap(harness.pane(), ui::Query::identifier("external-model-section-open")));
    harness.settle();
    EXPECT_EQ(harness.model().navigationPath.get(),
              std::vector<std::string>{"ExternalAIModelSettingsView"});
    EXPECT_TRUE(harness.find(ui::Query::label("m1"))) << harness.outline();

    ASSERT_TRUE(ui::tap(harness.pane(), ui::Query::identifier("partner-settings-done")));
    harness.settle();
    // The path held one entry, so the done button's single step back leaves it empty and returns
    // to the form.
    EXPECT_EQ(harness.model().navigationPath.get(), std::vector<std::string>{});
}

}  // namespace
}  // namespace elvo::testing
