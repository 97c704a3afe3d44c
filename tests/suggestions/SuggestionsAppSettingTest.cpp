/*
 * Tests the objects behind one app's row: which header and switches each kind has, and how
 * changing the switches reaches the stored block lists. A client app has a show switch and a learn
 * switch, a normal app only the learn switch. Settings are read from the preference domain on
 * demand, and an assignment writes a list for each entry it contains and posts one notification
 * per list written. A switch that is on means the app is absent from the matching list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/SuggestionsDomain.h"
#include "suggestions/NormalAppSetting.h"
#include "suggestions/SuggestionsClientAppSetting.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::NormalAppSetting;
using elvo::SuggestionsAppSetting;
using elvo::SuggestionsAppSettingLabel;
using elvo::SuggestionsAppSettings;
using elvo::SuggestionsClientAppSetting;
using elvo::testing::TestPlatform;
using platform::plist::Array;
using platform::plist::Value;
using Label = SuggestionsAppSettingLabel;
namespace suggestions = platform::services::suggestions;

std::optional<Value> stored(TestPlatform& test, const std::string& key) {
    return test.device().preferenceDomains()->copyValue(key, suggestions::domain);
}

// The tests work through the base class pointer, so they exercise the overridden behavior of
// whichever kind is chosen here. Name and icon are the same for both and play no part in the
// results.
std::shared_ptr<SuggestionsAppSetting> make(bool client, const std::string& bundleId) {
    if (client) {
        return std::make_shared<SuggestionsClientAppSetting>(
            bundleId, "App", platform::window::NativeImage{"App icon"});
    }
    return std::make_shared<NormalAppSetting>(bundleId, "App",
                                              platform::window::NativeImage{"App icon"});
}

TEST(SuggestionsAppSettingTest, AFreshObjectHasAWhiteIconAndNoSwitches) {
    TestPlatform test;
    SuggestionsAppSetting fresh;
    EXPECT_EQ(*fresh.bundleId, "");
    EXPECT_EQ(fresh.icon->description, "solid white 32 x 32");
    EXPECT_EQ(*fresh.headerText, elvo::SuggestionsAppSettingsHeaderText::showAndLearn);
    EXPECT_TRUE(fresh.orderedSettings().empty());
    // The base class simply gives back what it was assigned, unlike the two derived kinds, whose
    // values come from the block lists.
    fresh.setSettings({{Label::learnFromApp, false}});
    EXPECT_EQ(fresh.orderedSettings(),
              (std::vector<std::pair<Label, bool>>{{Label::learnFromApp, false}}));
}

// The keys are raw strings rather than enum values, so a case fails if a raw value changes, even
// when the enum stays as it is.
struct KindCase {
    const char* name;
    bool client;
    const char* bundleId;
    const char* headerKey;
    std::vector<std::string> switchKeys;
};

class SettingKindTest : public ::testing::TestWithParam<KindCase> {};

// The vector comparison checks order as well as content, because orderedSettings decides how the
// switches are stacked in the panel.
TEST_P(SettingKindTest, HeaderAndSwitchesInPanelOrder) {
    const auto& c = GetParam();
    TestPlatform test;
    auto setting = make(c.client, c.bundleId);
    EXPECT_EQ(rawValue(*setting->headerText), c.headerKey);
    std::vector<std::string> keys;
    for (const auto& [label, value] : setting->orderedSettings()) {
        keys.emplace_back(rawValue(label));
        // No block list is stored on this platform, and an absent list blocks nothing, so all the
        // switches read as on.
        EXPECT_TRUE(value);
    }
    EXPECT_EQ(keys, c.switchKeys);
}

// Folkar and Vidline have their own header and show switch texts, while another client falls back
// to the general ones. The last case uses Folkar's identifier again with the normal kind and gets
// the learn-only texts, which shows that the class decides before the identifier does.
INSTANTIATE_TEST_SUITE_P(Cases, SettingKindTest,
                         ::testing::Values(KindCase{"Folkar",
                                                    true,
                                                    "com.ostrel.Folkar",
                                                    "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT_FOLKARAPP",
                                                    {"ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE_FOLKARAPP",
                                                     "ELVOSUGGESTIONS_LEARNCHECKBOX_TITLE"}},
                                           KindCase{
                                               "Vidline",
                                               true,
                                               "com.ostrel.Vidline",
                                               "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT_VIDLINEAPP",
                                               {"ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE_VIDLINEAPP",
                                                "ELVOSUGGESTIONS_LEARNCHECKBOX_TITLE"}},
                                           KindCase{"OtherClient",
                                                    true,
                                                    "com.ostrel.Tembra",
                                                    "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT",
                                                    {"ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE",
                                                     "ELVOSUGGESTIONS_LEARNCHECKBOX_TITLE"}},
                                           KindCase{"LearnOnly",
                                                    false,
                                                    "com.ostrel.Folkar",
                                                    "ELVOSUGGESTIONS_LEARNONLY_TEXT",
                                                    {"ELVOSUGGESTIONS_LEARNCHECKBOX_TITLE"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SuggestionsAppSettingTest, RawValuesRoundTripAndUnknownKeysGiveNothing) {
    // Walks the labels from the program's own list, so a label added there is covered without a
    // change here.
    for (auto label : elvo::allSuggestionsAppSettingLabels()) {
        EXPECT_EQ(elvo::suggestionsAppSettingLabel(rawValue(label)), label);
    }
    // The lookup is case-sensitive: the lower-case form of a valid key is not recognized.
    EXPECT_EQ(elvo::suggestionsAppSettingLabel("elvosuggestions_learncheckbox_title"),
              std::nullopt);
    EXPECT_EQ(elvo::suggestionsAppSettingsHeaderText("ELVOSUGGESTIONS_LEARNONLY_TEXT"),
              elvo::SuggestionsAppSettingsHeaderText::learnOnly);
    EXPECT_EQ(elvo::suggestionsAppSettingsHeaderText(""), std::nullopt);
}

TEST(SuggestionsAppSettingTest, AClientAppsShowSwitchRewritesBothListsAndPostsTwice) {
    TestPlatform test;
    auto folkar = make(true, "com.ostrel.Folkar");
    std::vector<bool> learnBeforeWrite;
    // Runs on each announcement and records whether the show list is still absent at that moment.
    // The single true expected below therefore proves two things: the observer ran once although
    // two lists are written, and it ran before the show list was stored.
    auto subscription = folkar->objectWillChange.connect(
        [&] { learnBeforeWrite.push_back(!stored(test, suggestions::showBlockListKey)); });

    // The lambda edits a copy of all current settings, which is then assigned as a whole. The
    // untouched learn entry travels along, and that is why both lists are written.
    folkar->modifySettings(
        [](SuggestionsAppSettings& s) { s[Label::showSuggestionInAppFolkar] = false; });

    EXPECT_EQ(learnBeforeWrite, std::vector<bool>{true});  // announced before the write
    // Learning was on and stays on, so its list is stored as an empty array instead of remaining
    // absent.
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), Value(Array{}));
    EXPECT_EQ(stored(test, suggestions::showBlockListKey), Value(Array{"com.ostrel.Folkar"}));
    EXPECT_EQ(test.device().notifyCenter()->postedNames().size(), 2u);
    EXPECT_EQ(folkar->settings(), (SuggestionsAppSettings{{Label::showSuggestionInAppFolkar, false},
                                                          {Label::learnFromApp, true}}));
}

// The normal kind has no show entry in its settings, so the same kind of edit touches one list and
// posts one notification.
TEST(SuggestionsAppSettingTest, ALearnOnlyAppWritesOnlyTheLearnListAndPostsOnce) {
    TestPlatform test;
    auto jotwell = make(false, "com.ostrel.Jotwell");
    jotwell->modifySettings([](SuggestionsAppSettings& s) { s[Label::learnFromApp] = false; });
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), Value(Array{"com.ostrel.Jotwell"}));
    EXPECT_EQ(stored(test, suggestions::showBlockListKey), std::nullopt);
    EXPECT_EQ(test.device().notifyCenter()->postedNames().size(), 1u);
    EXPECT_FALSE(jotwell->settings().at(Label::learnFromApp));
}

TEST(SuggestionsAppSettingTest, AnAssignmentWithoutAnEntryLeavesThatListAlone) {
    TestPlatform test;
    auto tembra = make(true, "com.ostrel.Tembra");
    // Only the learn entry is assigned. The missing show entry means no write, not a default
    // value, so that key remains absent.
    tembra->setSettings({{Label::learnFromApp, false}});
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), Value(Array{"com.ostrel.Tembra"}));
    EXPECT_EQ(stored(test, suggestions::showBlockListKey), std::nullopt);
    // An empty assignment writes neither list, so the count is still the one notification from the
    // assignment above.
    tembra->setSettings({});
    EXPECT_EQ(test.device().notifyCenter()->postedNames().size(), 1u);
}

TEST(SuggestionsAppSettingTest, ReadsFollowAnotherProcessesWrites) {
    TestPlatform test;
    auto tembra = make(true, "com.ostrel.Tembra");
    // Reading once before the outside write matters: if the object kept the value from this first
    // read, the later check would still see true.
    ASSERT_TRUE(tembra->settings().at(Label::learnFromApp));
    ASSERT_EQ(test.device().writeSuggestionSettingFromOutside(suggestions::learnBlockListKey,
                                                              Value(Array{"com.ostrel.Tembra"})),
              "");
    // The same object now reports the new value without a reload, while the show switch keeps its
    // own, unaffected list.
    EXPECT_FALSE(tembra->settings().at(Label::learnFromApp));
    EXPECT_TRUE(tembra->settings().at(Label::showSuggestionInApp));
}

}  // namespace
