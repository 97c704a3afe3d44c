/*
 * Checks the application data that a device profile supplies: install locations, display names,
 * icons and search receivers. Names and icons missing from the profile fall back to the path and
 * to a generic icon, and malformed entries stop the load with an error naming the field. Search
 * receiver preferences are live objects, told of each change directly or through a queue.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dispatch/ManualDispatch.h"
#include "platform/sim/SimDevice.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::testing::TestPlatform;
using platform::sim::SimDevice;

TEST(SimInstalledAppsTest, LocationsDisplayNamesAndIconsComeFromTheProfile) {
    TestPlatform test(nlohmann::json::parse(R"({"applications": {"installed": [
        {"bundleId": "com.example.a", "path": "/Applications/Named.app",
         "displayName": "Shown Name", "icon": "A icon"},
        {"bundleId": "com.example.b", "path": "/Applications/Plain.app/"}]}})"));
    auto& workspace = test.device().workspace();
    auto& apps = test.device().installedApps();
    EXPECT_EQ(workspace.urlForApplication("com.example.a"), "/Applications/Named.app");
    EXPECT_EQ(workspace.urlForApplication("com.example.missing"), std::nullopt);
    EXPECT_EQ(apps.displayName("/Applications/Named.app"), "Shown Name");
    // The profile gives no name here, so the last path component is used, without its trailing
    // slash and .app suffix.
    EXPECT_EQ(apps.displayName("/Applications/Plain.app/"), "Plain");
    // The same fallback serves a path the profile does not list.
    EXPECT_EQ(apps.displayName("/Other/Tool"), "Tool");
    // Stripping the suffix would leave an empty name, so it stays.
    EXPECT_EQ(apps.displayName("/Other/.app"), ".app");
    EXPECT_EQ(workspace.icon("/Applications/Named.app").description, "A icon");
    EXPECT_EQ(workspace.icon("/Applications/Plain.app/").description,
              platform::sim::SimWorkspace::genericFileIcon);
}

TEST(SimInstalledAppsTest, IllTypedEntriesAreProfileErrors) {
    auto missing = SimDevice::fromJson(
        std::string(R"({"applications": {"installed": [{"path": "/Applications/A.app"}]}})"),
        "test.json");
    // The index in the message is the entry's zero-based place in the installed array.
    EXPECT_EQ(missing.error,
              "profile 'test.json': field 'applications.installed[0].bundleId': expected a text");
    auto receivers = SimDevice::fromJson(
        std::string(R"({"applications": {"searchReceivers": [1]}})"), "test.json");
    EXPECT_EQ(receivers.error,
              "profile 'test.json': field 'applications.searchReceivers': expected an object");
}

TEST(SimSearchReceiversTest, AChangeRunsEachLiveHandlerOnItsQueue) {
    TestPlatform test;
    auto& receivers = test.device().searchReceivers();
    auto queued = receivers.makePreferences();
    auto direct = receivers.makePreferences();
    int queuedRuns = 0;
    int directRuns = 0;
    queued->setNotifyQueue(&test.platform().mainQueue());
    queued->setNotifyHandler([&] { ++queuedRuns; });
    // With no queue set, this handler runs inside setReceivers itself, before the call returns.
    direct->setNotifyHandler([&] { ++directRuns; });

    receivers.setReceivers(platform::plist::Dictionary{{"com.example.a", 1}});
    EXPECT_EQ(directRuns, 1);
    // The queued handler has only been scheduled at this point; it needs the main queue to run.
    EXPECT_EQ(queuedRuns, 0);
    test.runUntilIdle();
    EXPECT_EQ(queuedRuns, 1);
    ASSERT_TRUE(queued->dictionary());
    EXPECT_EQ(*queued->dictionary(), (platform::plist::Dictionary{{"com.example.a", 1}}));

    // Destroying a preferences object ends its notifications, and liveCount below no longer
    // includes it.
    direct.reset();
    // Removing the dictionary counts as a change too: the handler runs a second time and then
    // finds null.
    receivers.setReceivers(std::nullopt);
    test.runUntilIdle();
    EXPECT_EQ(queuedRuns, 2);
    EXPECT_EQ(queued->dictionary(), nullptr);
    EXPECT_EQ(receivers.liveCount(), 1u);
}

}  // namespace
