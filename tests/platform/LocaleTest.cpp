/*
 * Checks how locale identifiers are parsed into language, region and one canonical spelling, and
 * how the current locale follows the simulated device. A change to the device's locale is visible
 * to Locale::current() immediately, while its notification arrives only once the main queue runs.
 */
#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include "platform/foundation/LocaleProvider.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::foundation::Locale;

// An input text with the parts expected from it; the spelling in text may differ from the
// canonical identifier, as en-gb does from en_GB.
struct IdentifierCase {
    const char* text;
    const char* identifier;
    const char* language;
    const char* region;  // nullptr: none
};

class LocaleIdentifier : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(LocaleIdentifier, ParsesToTheCanonicalForm) {
    const auto& c = GetParam();
    auto locale = Locale::fromIdentifier(c.text);
    ASSERT_TRUE(locale) << c.text;
    EXPECT_EQ(locale->identifier, c.identifier);
    EXPECT_EQ(locale->languageCode, c.language);
    // A locale without a region must leave regionCode unset, not hold an empty string, so the two
    // cases need different checks.
    if (c.region) {
        EXPECT_EQ(locale->regionCode, c.region);
    } else {
        EXPECT_FALSE(locale->regionCode);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocaleIdentifier,
                         ::testing::Values(IdentifierCase{"en_US", "en_US", "en", "US"},
                                           IdentifierCase{"en-gb", "en_GB", "en", "GB"},
                                           IdentifierCase{"fr", "fr", "fr", nullptr},
                                           IdentifierCase{"zh-hans-CN", "zh_Hans_CN", "zh", "CN"},
                                           IdentifierCase{"zh_Hant", "zh_Hant", "zh", nullptr},
                                           IdentifierCase{"es_419", "es_419", "es", "419"},
                                           IdentifierCase{"yue_HK", "yue_HK", "yue", "HK"}));

TEST(Locale, RejectsWhatIsNoIdentifier) {
    // The whole text has to fit: en_US_POSIX and en_Hans_CN_x begin like valid identifiers but are
    // refused for their extra part, and en- for its empty one.
    for (const char* text : {"", "e", "english", "en_USA", "en__US", "en_US_POSIX", "12_US", "en-",
                             "en US", "en_U1", "en_Hans_CN_x", "../en"}) {
        EXPECT_FALSE(Locale::fromIdentifier(text)) << text;
    }
}

TEST(Locale, CurrentLocaleComesFromTheProfileAndChangesAtRunTime) {
    elvo::testing::TestPlatform test(nlohmann::json{{"locale", {{"identifier", "en_GB"}}}});
    EXPECT_EQ(Locale::current().regionCode, "GB");

    int changes = 0;
    // The observer counts notifications, so the checks below can tell a delayed one from a missing
    // or repeated one.
    test.device().localCenter()->addObserver(
        platform::foundation::currentLocaleDidChangeNotification, {},
        [&](const platform::foundation::Notification&) { ++changes; });
    test.device().locale()->setCurrentLocale(*Locale::fromIdentifier("fr"));
    EXPECT_EQ(Locale::current().identifier, "fr") << "the change is seen at once";
    // GB came from the profile; switching to plain fr must clear it rather than leave the old
    // region behind.
    EXPECT_FALSE(Locale::current().regionCode);
    EXPECT_EQ(changes, 0) << "the notification waits for a later main-queue turn";
    test.runUntilIdle();
    EXPECT_EQ(changes, 1);
}

TEST(Locale, TheDefaultProfileIsAmericanEnglish) {
    elvo::testing::TestPlatform test;
    EXPECT_EQ(Locale::current(), *Locale::fromIdentifier("en_US"));
}

}  // namespace
