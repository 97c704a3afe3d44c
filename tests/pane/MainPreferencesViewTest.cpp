#include "pane/MainPreferencesView.h"

#include <gtest/gtest.h>

#include "screens/ElvoUseRestrictedView.h"
#include "tests/extension/ExtensionHarness.h"
#include "tests/pane/PaneHarness.h"

namespace elvo::testing {
namespace {

nlohmann::json restrictedBy(int reason) {
    return {{"capabilities", {{"restrictionReason", reason}}}};
}

nlohmann::json lumoraManaged() {
    return {{"managedPreferences",
             {{"com.ostrel.applicationaccess", {{"_isLumoraRestricted", true}}}}}};
}

TEST(MainPreferencesView, ShowsTheRestrictionNoticeOnlyForARestrictedAssistant) {
    PaneHarness open;
    EXPECT_FALSE(open.find(ui::Query::kind(ui::Kind::section))) << open.outline();

    PaneHarness managed(restrictedBy(2));
    auto notice = ElvoUseRestrictedView{2}.messageKey();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(
        managed.find(ui::Query::label(managed.test.device().strings()->localizedString(*notice))))
        << managed.outline();
}

TEST(MainPreferencesView, ShowsTheManagedIntelligenceTitleWhileManagementRestrictsIt) {
    PaneHarness harness(lumoraManaged());
    auto title = harness.find(ui::Query::label("Your organisation manages Lumora on this laptop."));
    ASSERT_TRUE(title) << harness.outline();
    EXPECT_NE(harness.outline().find("Text \"Your organisation manages Lumora on this laptop.\" "
                                     "font=subheadline:tight foreground=secondary"),
              std::string::npos)
        << harness.outline();

    // Management releases the feature: the title goes at the next evaluation.
    harness.test.device().preferenceDomains()->setManagedValue("_isLumoraRestricted", std::nullopt,
                                                               "com.ostrel.applicationaccess");
    harness.model().navigationPath.set({});
    harness.settle();
    EXPECT_FALSE(
        harness.find(ui::Query::label("Your organisation manages Lumora on this laptop.")));
}

TEST(MainPreferencesView, AnIneligibleDeviceHasNoManagedIntelligenceTitle) {
    auto patch = lumoraManaged();
    patch.merge_patch(ineligibleDevice());
    PaneHarness harness(patch);
    EXPECT_FALSE(harness.find(ui::Query::label("Your organisation manages Lumora on this laptop.")))
        << harness.outline();
}

}  // namespace
}  // namespace elvo::testing
