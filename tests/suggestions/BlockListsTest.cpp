/*
 * Tests the two stored lists that block apps from learning and from showing suggestions. The elvo
 * getters and setters run against the preference domain of a TestPlatform, and the helpers reach
 * into that same domain to prepare a list or to see what was written. Writes are judged by three
 * things: the stored array, the answer of the getter afterwards and the number of change
 * notifications posted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/SuggestionsDomain.h"
#include "suggestions/BlockLists.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::testing::TestPlatform;
using platform::plist::Array;
using platform::plist::Value;
namespace suggestions = platform::services::suggestions;

// Keeps an absent key (nullopt) apart from a stored empty array, a difference several tests depend
// on.
std::optional<Value> stored(TestPlatform& test, const std::string& key) {
    return test.device().preferenceDomains()->copyValue(key, suggestions::domain);
}

// Goes straight to the domain and past the setters, so it can plant values they would not write,
// and it adds nothing to the count of postedChanges.
void store(TestPlatform& test, const std::string& key, Value value) {
    test.device().preferenceDomains()->setValue(key, std::move(value), suggestions::domain);
}

// Counts by name, so other notifications on the same center do not disturb the result.
std::size_t postedChanges(TestPlatform& test) {
    auto names = test.device().notifyCenter()->postedNames();
    return static_cast<std::size_t>(
        std::count(names.begin(), names.end(), suggestions::settingsChangedNotification));
}

TEST(BlockListsTest, AbsentKeysAllowEverythingAndAnEmptyListIsStillStored) {
    TestPlatform test;
    EXPECT_TRUE(elvo::canLearnFromApp("com.ostrel.Tembra"));
    EXPECT_TRUE(elvo::canShowSuggestionsInApp("com.ostrel.Tembra"));

    // Allowing an app that was not blocked still writes: the key goes from absent to an empty
    // array and one change is posted, while the learn key stays absent.
    elvo::setCanShowSuggestionsInApp("com.ostrel.Tembra", true);
    EXPECT_EQ(stored(test, suggestions::showBlockListKey), Value(Array{}));
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), std::nullopt);
    EXPECT_EQ(postedChanges(test), 1u);
}

struct WriteCase {
    const char* name;
    Array before;
    const char* bundleId;
    bool allowed;
    Array after;
};

class BlockListWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Only the learn list is planted and changed here; the last check shows that the setter does not
// create the show list.
TEST_P(BlockListWriteTest, RewritesTheWholeListAndAnnouncesIt) {
    const auto& c = GetParam();
    TestPlatform test;
    store(test, suggestions::learnBlockListKey, Value(c.before));
    elvo::setCanLearnFromApp(c.bundleId, c.allowed);
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), Value(c.after));
    EXPECT_EQ(elvo::canLearnFromApp(c.bundleId), c.allowed);
    EXPECT_EQ(postedChanges(test), 1u);
    EXPECT_EQ(stored(test, suggestions::showBlockListKey), std::nullopt);
}

// Blocking appends the identifier unless it is there, and allowing removes all equal entries:
// {c.new, b.one, c.new} becomes {b.one}. The comparison is case-sensitive, so C.NEW does not stop
// c.new from being added. In the last case the number and the nested array vanish, although that
// array contains c.new, and the text entry is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockListWriteTest,
    ::testing::Values(
        WriteCase{
            "OffAppendsAtTheEnd", {"b.one", "a.two"}, "c.new", false, {"b.one", "a.two", "c.new"}},
        WriteCase{"OffTwiceKeepsOneCopy", {"c.new"}, "c.new", false, {"c.new"}},
        WriteCase{"OnRemovesEveryCopy", {"c.new", "b.one", "c.new"}, "c.new", true, {"b.one"}},
        WriteCase{"OnWithoutAnEntryStoresTheListUnchanged", {"b.one"}, "c.new", true, {"b.one"}},
        WriteCase{"ACaseVariantIsAnotherApp", {"C.NEW"}, "c.new", false, {"C.NEW", "c.new"}},
        WriteCase{"NonTextsAreDroppedAtTheWrite",
                  {1, "b.one", Array{"c.new"}},
                  "c.new",
                  false,
                  {"b.one", "c.new"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockListsTest, MatchesExactlyAndIgnoresElementsThatAreNotTexts) {
    TestPlatform test;
    // The differently cased entry does not match, and the number and the boolean are passed over,
    // so the app stays allowed.
    store(test, suggestions::showBlockListKey, Value(Array{"COM.OSTREL.TEMBRA", 7, true}));
    EXPECT_TRUE(elvo::canShowSuggestionsInApp("com.ostrel.Tembra"));
    store(test, suggestions::showBlockListKey, Value(Array{7, "com.ostrel.Tembra"}));
    EXPECT_FALSE(elvo::canShowSuggestionsInApp("com.ostrel.Tembra"));
}

TEST(BlockListsTest, AValueThatIsNotAnArrayReadsAsEmptyIsReplacedAtTheWriteAndIsLoggedOnce) {
    TestPlatform test;
    store(test, suggestions::learnBlockListKey, Value("com.ostrel.Tembra"));
    EXPECT_TRUE(elvo::canLearnFromApp("com.ostrel.Tembra"));
    EXPECT_TRUE(elvo::canLearnFromApp("com.ostrel.Tembra"));
    auto lines = test.log().messages();
    // Two reads of the malformed value give one line, so the message is not repeated per read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "canLearnFromApp(_:) The block list ElvoCanLearnFromAppBlacklist is not an array; it "
              "counts as empty");
    EXPECT_EQ(test.log().entries()[0].level, platform::log::Level::Info);

    // The write starts from an empty list: the old text is gone rather than turned into an entry,
    // and no second line is logged.
    elvo::setCanLearnFromApp("com.ostrel.Folkar", false);
    EXPECT_EQ(stored(test, suggestions::learnBlockListKey), Value(Array{"com.ostrel.Folkar"}));
    EXPECT_EQ(test.log().messages().size(), 1u);
}

}  // namespace
