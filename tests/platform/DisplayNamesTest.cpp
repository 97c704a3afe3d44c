/*
 * Checks the names of languages and regions as shown to a user: in the language of the display
 * locale, capitalised for their place in a sentence, and absent for codes that are unknown or
 * malformed. The display locale is passed explicitly except in the last test, which changes the
 * device's current locale and expects the names to follow.
 */
#include "platform/foundation/DisplayNames.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {

using namespace platform::foundation;

// The identifier must parse, since the result is dereferenced unchecked.
Locale locale(const char* identifier) {
    return *Locale::fromIdentifier(identifier);
}

// One code with the name expected for it under en_US and under fr_FR.
struct NameCase {
    const char* code;
    const char* english;
    const char* french;
};

class LanguageDisplayName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LanguageDisplayName, IsInTheLanguageOfTheDisplayLocale) {
    const auto& c = GetParam();
    EXPECT_EQ(languageDisplayName(c.code, locale("en_US")), c.english);
    EXPECT_EQ(languageDisplayName(c.code, locale("fr_FR")), c.french);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageDisplayName,
    ::testing::Values(NameCase{"fr-FR", "French (France)", "français (France)"},
                      NameCase{"fr_FR", "French (France)", "français (France)"},
                      NameCase{"zh-CN", "Chinese (China)", "chinois (Chine)"},
                      NameCase{"en", "English", "anglais"},
                      NameCase{"es-419", "Spanish (Latin America)", "espagnol (Amérique latine)"}));

TEST(DisplayNames, UnknownOrMalformedCodesHaveNoName) {
    // One bad part spoils the whole code: fr-XX has a known language but gives no name at all, not
    // just "French".
    for (const char* code :
         {"xx", "xx-YY", "fr-XX", "", "fr FR", "fr_FR@collation=phonebook", "../fr", "français"}) {
        EXPECT_FALSE(languageDisplayName(code, locale("en_US"))) << code;
    }
    // A region is asked for by its bare code, so en_GB is refused although it contains a valid
    // one.
    for (const char* code : {"XX", "", "G", "GBR", "en_GB", "Latn"}) {
        EXPECT_FALSE(regionDisplayName(code, locale("en_US"))) << code;
    }
}

TEST(DisplayNames, CapitalisationFollowsWhereTheNameStands) {
    // French writes language names in lower case, so the capital A can only come from the
    // requested capitalisation.
    EXPECT_EQ(
        languageDisplayName("de", locale("fr_FR"), DisplayCapitalization::beginningOfSentence),
        "Allemand");
    EXPECT_EQ(languageDisplayName("de", locale("fr_FR"), DisplayCapitalization::middleOfSentence),
              "allemand");
}

TEST(DisplayNames, AKeptNameServesOnlyItsKindCapitalisationAndLocale) {
    // The same code is asked for first as a region and then as a language; the region's name must
    // not answer for the language.
    const auto region = regionDisplayName("GB", locale("en_US"));
    EXPECT_NE(languageDisplayName("GB", locale("en_US")), region);
    // The second round repeats the requests of the first, so a name kept without regard to
    // capitalisation or locale would come back in the wrong form.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(
            languageDisplayName("de", locale("fr_FR"), DisplayCapitalization::middleOfSentence),
            "allemand");
        EXPECT_EQ(languageDisplayName("de", locale("fr_FR"), DisplayCapitalization::standalone),
                  "allemand");
        EXPECT_EQ(
            languageDisplayName("de", locale("fr_FR"), DisplayCapitalization::beginningOfSentence),
            "Allemand");
        EXPECT_EQ(languageDisplayName("de", locale("de_DE")), "Deutsch");
    }
}

TEST(DisplayNames, RegionNamesAreInTheLanguageOfTheDisplayLocale) {
    EXPECT_EQ(regionDisplayName("GB", locale("en_US")), "United Kingdom");
    EXPECT_EQ(regionDisplayName("GB", locale("fr_FR")), "Royaume-Uni");
    // A three-digit area code is a region as well.
    EXPECT_EQ(regionDisplayName("419", locale("en_US")), "Latin America");
}

TEST(DisplayNames, WithoutALocaleTheCurrentOneIsUsed) {
    elvo::testing::TestPlatform test;
    EXPECT_EQ(languageDisplayName("de-DE"), "German (Germany)");
    EXPECT_EQ(regionDisplayName("DE"), "Germany");
    // The names asked for before the change were English; the same calls must now answer in
    // German.
    test.device().locale()->setCurrentLocale(locale("de_DE"));
    EXPECT_EQ(languageDisplayName("de-DE"), "Deutsch (Deutschland)");
    EXPECT_EQ(regionDisplayName("DE"), "Deutschland");
}

}  // namespace
