/*
 * Checks the simulated preference store, which layers managed values over the user's own. Reads
 * look at the managed layer first and fall back to the user's; a key counts as forced while it has
 * a managed value, and ordinary writes to it are dropped. Both layers start from the profile and
 * are keyed by domain as well as by name.
 */
#include "platform/sim/SimPreferenceDomains.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {

using platform::plist::Array;
using platform::plist::Value;

const std::string domain = "com.ostrel.suggestions";
const std::string managedDomain = "com.ostrel.applicationaccess";

// A new fixture is built for every test, so writes do not carry over. The prefs reference must
// stay below test: members are initialized in declaration order, and it binds to that platform's
// device.
class SimPreferenceDomainsTest : public ::testing::Test {
  protected:
    elvo::testing::TestPlatform test{nlohmann::json{
        {"preferences",
         {{domain,
           {{"ElvoCanLearnFromAppBlacklist", nlohmann::json::array({"com.example.mail"})}}}}},
        {"managedPreferences", {{managedDomain, {{"_isLumoraRestricted", true}}}}}}};
    platform::sim::SimPreferenceDomains& prefs = *test.device().preferenceDomains();
};

TEST_F(SimPreferenceDomainsTest, ReadsTheProfileAndSeesWritesAtOnce) {
    EXPECT_EQ(prefs.copyValue("ElvoCanLearnFromAppBlacklist", domain),
              Value(Array{"com.example.mail"}));
    // The key exists, but in another domain, and domains do not share values.
    EXPECT_FALSE(prefs.copyValue("ElvoCanLearnFromAppBlacklist", "com.other.domain"));
    prefs.setValue("AppCanShowElvoSuggestionsBlacklist", Value(Array{}), domain);
    // An empty array is a stored value, distinct from an absent one.
    EXPECT_EQ(prefs.copyValue("AppCanShowElvoSuggestionsBlacklist", domain), Value(Array{}));
    EXPECT_FALSE(prefs.isForced("AppCanShowElvoSuggestionsBlacklist", domain));
}

TEST_F(SimPreferenceDomainsTest, AnAbsentValueRemovesTheKey) {
    prefs.setValue("ElvoCanLearnFromAppBlacklist", std::nullopt, domain);
    EXPECT_FALSE(prefs.copyValue("ElvoCanLearnFromAppBlacklist", domain));
    EXPECT_TRUE(prefs.userValues().empty()) << "a domain goes with its last key";
    // Removing a key that was never set is harmless and leaves it absent.
    prefs.setValue("NeverSet", std::nullopt, domain);
    EXPECT_FALSE(prefs.copyValue("NeverSet", domain));
}

TEST_F(SimPreferenceDomainsTest, ForcedValuesWinAndCannotBeOverwritten) {
    EXPECT_TRUE(prefs.isForced("_isLumoraRestricted", managedDomain));
    EXPECT_EQ(prefs.copyValue("_isLumoraRestricted", managedDomain), Value(true));
    prefs.setValue("_isLumoraRestricted", Value(false), managedDomain);
    // Removal through the user's layer is refused just like overwriting.
    prefs.setValue("_isLumoraRestricted", std::nullopt, managedDomain);
    EXPECT_EQ(prefs.copyValue("_isLumoraRestricted", managedDomain), Value(true));
    EXPECT_FALSE(prefs.userValues().count(managedDomain))
        << "the refused write left nothing behind";

    // Lifting the managed value uncovers the user's layer. It is empty, as both earlier writes
    // were dropped, so the key now reads as absent and can be written again.
    prefs.setManagedValue("_isLumoraRestricted", std::nullopt, managedDomain);
    EXPECT_FALSE(prefs.isForced("_isLumoraRestricted", managedDomain));
    EXPECT_FALSE(prefs.copyValue("_isLumoraRestricted", managedDomain));
    prefs.setValue("_isLumoraRestricted", Value(false), managedDomain);
    EXPECT_EQ(prefs.copyValue("_isLumoraRestricted", managedDomain), Value(false));

    // The user's false from the previous step is still stored but hidden again.
    prefs.setManagedValue("_isLumoraRestricted", Value("yes"), managedDomain);
    EXPECT_EQ(prefs.copyValue("_isLumoraRestricted", managedDomain), Value("yes"))
        << "a forced value of any type wins over the user's";
}

TEST_F(SimPreferenceDomainsTest, SynchronizeWithoutAStateFileSucceeds) {
    EXPECT_TRUE(prefs.synchronize(domain));
    EXPECT_TRUE(prefs.synchronize(managedDomain));
    // The count covers both domains, one for each call.
    EXPECT_EQ(prefs.synchronizeCount(), 2);
}

}  // namespace
