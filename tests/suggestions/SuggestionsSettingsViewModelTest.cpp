/*
 * Tests the model that builds the list of apps in the suggestions settings. Candidates come from
 * two fixed identifier sets and from the device's search receivers; those that are installed and
 * not excluded become rows sorted by name, each either a client or a learn-only setting. The model
 * builds its list on creation and rebuilds it on the main queue after a settings notification or a
 * change of receivers. Tests therefore describe a device, create the model, and call runUntilIdle
 * before expecting a reload to show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/SuggestionsDomain.h"
#include "suggestions/NormalAppSetting.h"
#include "suggestions/SuggestionsClientAppSetting.h"
#include "suggestions/SuggestionsSettingsViewModel.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::SuggestionsClientAppSetting;
using elvo::SuggestionsSettingsViewModel;
using elvo::testing::TestPlatform;
using Json = nlohmann::json;
namespace suggestions = platform::services::suggestions;

struct App {
    std::string bundleId;
    std::string path;
    std::string displayName;
};

// A device with exactly these apps installed and these search receivers (null: no data).
Json device(const std::vector<App>& installed, Json receivers) {
    // Starting from an explicit array keeps the value an array when no app is given, where a
    // default Json would be null.
    Json apps = Json::array();
    for (const auto& app : installed) {
        apps.push_back(
            {{"bundleId", app.bundleId}, {"path", app.path}, {"displayName", app.displayName}});
    }
    // The patch merges objects, so the default receivers are named away first.
    Json patch = {{"applications", {{"installed", apps}, {"searchReceivers", nullptr}}}};
    // With null receivers the key keeps the null set above, which stands for a device without
    // receiver data rather than one with an empty set.
    if (!receivers.is_null()) {
        patch["applications"]["searchReceivers"] = receivers;
    }
    return patch;
}

// Keeps the model's order and its duplicates, so callers can check sorting and equal names.
std::vector<std::string> names(const SuggestionsSettingsViewModel& model) {
    std::vector<std::string> result;
    for (const auto& setting : *model.appSettings) {
        result.push_back(*setting->appName);
    }
    return result;
}

// Tells the kind by the runtime type, since the rows are held as base class pointers. Whatever is
// not a SuggestionsClientAppSetting counts as learn only.
std::string kindOf(const SuggestionsSettingsViewModel& model, const std::string& bundleId) {
    for (const auto& setting : *model.appSettings) {
        if (*setting->bundleId == bundleId) {
            return dynamic_cast<const SuggestionsClientAppSetting*>(setting.get()) ? "client"
                                                                                   : "learn only";
        }
    }
    return "not listed";
}

// The order ignores case and compares digits as numbers: "ledger 2" comes before "Ledger 10",
// where a plain comparison would put the capital L first.
TEST(SuggestionsSettingsViewModelTest, TheDefaultDeviceListsItsCandidatesInNameOrder) {
    TestPlatform test;
    auto model = SuggestionsSettingsViewModel::create();
    EXPECT_EQ(names(*model),
              (std::vector<std::string>{"Audiva", "Brisa", "Chatto", "Folkar", "Jotwell",
                                        "ledger 2", "Ledger 10", "Nudgel", "Paginar", "Quirl",
                                        "Snapla", "Tembra", "Terrin", "Vidline", "Wayfar"}));
    EXPECT_EQ(model->appSettings->front()->icon->description, "Audiva application icon");
}

TEST(SuggestionsSettingsViewModelTest, TheFixedSetsHoldElevenIdentifiersEach) {
    EXPECT_EQ(SuggestionsSettingsViewModel::defaultSuggestionsAppIds().size(), 11u);
    EXPECT_EQ(SuggestionsSettingsViewModel::suggestionsClientAppIds().size(), 11u);
}

struct KindCase {
    const char* name;
    const char* bundleId;
    const char* kind;
};

class CandidateKindTest : public ::testing::TestWithParam<KindCase> {};

// The device has just the app of the case installed, next to two fixed receivers. An identifier
// can thus be a candidate through a set, through a receiver or through both.
TEST_P(CandidateKindTest, ListsEachCandidateOnceWithItsKind) {
    const auto& c = GetParam();
    TestPlatform test(device({{c.bundleId, "/Applications/X.app", "X"}},
                             {{"com.example.receiver", 1}, {"com.ostrel.Paginar", 2}}));
    auto model = SuggestionsSettingsViewModel::create();
    EXPECT_EQ(kindOf(*model, c.bundleId), c.kind);
    // Receivers that are not installed give no row, and an app found through several sources gives
    // one, so the list holds one row or none.
    EXPECT_LE(model->appSettings->size(), 1u);
}

// Membership in the client set wins: Folkar is in both sets and Paginar is also a receiver, yet
// both become clients. An app known only as a receiver, or only from the default set, is learn
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateKindTest,
    ::testing::Values(KindCase{"InBothSets", "com.ostrel.Folkar", "client"},
                      KindCase{"DefaultOnlyJotwell", "com.ostrel.Jotwell", "learn only"},
                      KindCase{"DefaultOnlySnapla", "com.ostrel.Snapla", "learn only"},
                      KindCase{"ClientOnly", "com.ostrel.Vidline", "client"},
                      KindCase{"ReceiverOnly", "com.example.receiver", "learn only"},
                      KindCase{"ReceiverInTheClientSet", "com.ostrel.Paginar", "client"},
                      KindCase{"NoSetNoReceiver", "com.example.other", "not listed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExclusionCase {
    const char* name;
    const char* bundleId;
    const char* path;
    bool listed;
};

class CandidateExclusionTest : public ::testing::TestWithParam<ExclusionCase> {};

// The app is installed and also named as a receiver, so it is a candidate in every case and only
// the exclusion rules can keep it out.
TEST_P(CandidateExclusionTest, ExcludedIdentifiersAndLocationsGiveNoRow) {
    const auto& c = GetParam();
    TestPlatform test(device({{c.bundleId, c.path, "X"}}, {{c.bundleId, 1}}));
    auto model = SuggestionsSettingsViewModel::create();
    EXPECT_EQ(model->appSettings->size(), c.listed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CandidateExclusionTest,
    ::testing::Values(
        ExclusionCase{"OrdinaryFolder", "com.example.a", "/Applications/A.app", true},
        ExclusionCase{"ExcludedIdentifier", "com.ostrel.Glyphswap", "/Applications/G.app", false},
        ExclusionCase{"InternalFolder", "com.example.a", "/OstrelInternal/A.app", false},
        ExclusionCase{"CoreServices", "com.example.a", "/system/core-services/A.app", false},
        ExclusionCase{"Frameworks", "com.example.a", "/system/frameworks/A.app", false},
        ExclusionCase{"PrivateFrameworks", "com.example.a", "/system/private-frameworks/A.app",
                      false},
        ExclusionCase{"PrefixWithoutItsSlash", "com.example.a", "/system/frameworks2/A.app", true},
        ExclusionCase{"PrefixInOtherCase", "com.example.a", "/ostrelinternal/A.app", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The apps are installed in an order unlike the expected one, so neither the names nor the tie can
// come out right by keeping installation order.
TEST(SuggestionsSettingsViewModelTest, NamesSortAsAFileBrowserSortsThemAndTiesKeepSetOrder) {
    TestPlatform test(device({{"com.example.d", "/Applications/D.app", "App 10"},
                              {"com.example.c", "/Applications/C.app", "app 2"},
                              {"com.example.b", "/Applications/B.app", "Same"},
                              {"com.example.a", "/Applications/A.app", "Same"},
                              {"com.example.e", "/Applications/E.app", "App 1"}},
                             {{"com.example.a", 1},
                              {"com.example.b", 1},
                              {"com.example.c", 1},
                              {"com.example.d", 1},
                              {"com.example.e", 1}}));
    auto model = SuggestionsSettingsViewModel::create();
    EXPECT_EQ(names(*model),
              (std::vector<std::string>{"App 1", "app 2", "App 10", "Same", "Same"}));
    // Both apps called "Same" tie by name. The one ending in a precedes the one ending in b,
    // although b was installed first.
    EXPECT_EQ(*(*model->appSettings)[3]->bundleId, "com.example.a");
}

TEST(SuggestionsSettingsViewModelTest, NoInstalledCandidateGivesAnEmptyList) {
    TestPlatform test(device({}, nullptr));
    auto model = SuggestionsSettingsViewModel::create();
    EXPECT_TRUE(model->appSettings->empty());
    EXPECT_TRUE(model->lanthornReceiverBundleIds().empty());
}

// Either trigger rebuilds the list with new objects, on the main queue and not before.
TEST(SuggestionsSettingsViewModelTest, BothTriggersReloadOnTheMainQueue) {
    TestPlatform test;
    auto model = SuggestionsSettingsViewModel::create();
    // Holding the old object keeps its address in use, so a new object cannot take the same
    // address and pass for the old one in the comparisons below.
    auto first = model->appSettings->front();

    // Posts from another thread and joins it, so the notification has surely been delivered when
    // the next check finds the list unchanged.
    std::thread([&] {
        test.device().distributedCenter()->post(suggestions::settingsChangedNotification);
    }).join();
    EXPECT_EQ(model->appSettings->front(), first);
    test.runUntilIdle();
    auto second = model->appSettings->front();
    EXPECT_NE(second, first);

    // Works on a copy of the receivers. Removing the entry from it changes nothing until
    // setReceivers hands it back, which is the second trigger.
    auto receivers = *test.device().searchReceivers().receivers();
    receivers.erase("com.example.ledger2");
    test.device().searchReceivers().setReceivers(receivers);
    EXPECT_EQ(model->appSettings->front(), second);
    test.runUntilIdle();
    EXPECT_EQ(kindOf(*model, "com.example.ledger2"), "not listed");
    // The default device lists 15 apps; without ledger2, which was a candidate only as a receiver,
    // 14 remain.
    EXPECT_EQ(model->appSettings->size(), 14u);
}

TEST(SuggestionsSettingsViewModelTest, AnOutsideBlockListWriteReloadsTheList) {
    TestPlatform test;
    auto model = SuggestionsSettingsViewModel::create();
    auto first = model->appSettings->front();
    // Audiva sorts first on the default device, so front() is its row both before and after the
    // reload.
    test.device().writeSuggestionSettingFromOutside(suggestions::learnBlockListKey,
                                                    platform::plist::Array{"com.ostrel.audiva"});
    test.runUntilIdle();
    // Stops here if no reload happened. The value check alone would not notice, because a row
    // reads its switch from the stored list each time.
    ASSERT_NE(model->appSettings->front(), first);
    EXPECT_FALSE(
        model->appSettings->front()->settings().at(elvo::SuggestionsAppSettingLabel::learnFromApp));
}

TEST(SuggestionsSettingsViewModelTest, AReleasedModelStopsObservingAndQueuedWorkDoesNothing) {
    TestPlatform test;
    const auto& center = test.device().distributedCenter();
    auto model = SuggestionsSettingsViewModel::create();
    auto again = SuggestionsSettingsViewModel::create();
    // Each model holds its own registration with both sources, so two models count as two and must
    // both be gone at the end.
    EXPECT_EQ(center->observerCount(suggestions::settingsChangedNotification), 2u);
    EXPECT_EQ(test.device().searchReceivers().liveCount(), 2u);

    // A notification queued a reload; the model goes before the queue runs it.
    center->post(suggestions::settingsChangedNotification);
    model.reset();
    again.reset();
    test.runUntilIdle();
    EXPECT_EQ(center->observerCount(suggestions::settingsChangedNotification), 0u);
    EXPECT_EQ(test.device().searchReceivers().liveCount(), 0u);

    center->post(suggestions::settingsChangedNotification);
    test.device().searchReceivers().setReceivers(std::nullopt);
    // Neither trigger finds an observer any more, so nothing is queued and the drain reports that
    // it ran no work.
    EXPECT_EQ(test.runUntilIdle(), 0u);
}

}  // namespace
