/*
 * Covers how a Collator orders texts: by the rules of its locale, with or without the standard
 * options, and with the device's current locale when none is given. Most tests sort a short list
 * and compare the whole result, which also shows where equivalent texts end up.
 */
#include "platform/foundation/Collator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestPlatform.h"

namespace {

using platform::foundation::Collator;
using platform::foundation::Locale;

using Texts = std::vector<std::string>;

// The collator itself serves as the less-than predicate; the stable sort keeps texts it calls
// equivalent in their input order.
Texts sorted(Texts texts, const Collator& collator) {
    std::stable_sort(texts.begin(), texts.end(), collator);
    return texts;
}

// Dereferences without a check, so it must be given an identifier that parses.
Locale locale(const char* identifier) {
    return *Locale::fromIdentifier(identifier);
}

TEST(Collator, OrdersAccentAndCaseVariantsBesideTheirLetter) {
    Collator english(locale("en_US"));
    EXPECT_EQ(sorted({"b", "Á", "B", "á", "A", "a", "ab"}, english),
              (Texts{"a", "A", "á", "Á", "ab", "b", "B"}));
    EXPECT_EQ(english.compare("a", "A"), std::weak_ordering::less) << "case-sensitive";
    // Character by character, the 1 of item10 comes before the 2 of item2.
    EXPECT_EQ(sorted({"item10", "item2"}, english), (Texts{"item10", "item2"}))
        << "digits compare as text";
}

TEST(Collator, FollowsTheLanguageOfTheLocale) {
    Texts words{"zebra", "öl", "ost"};
    // German sorts ö with o, so öl precedes ost because l precedes s; Swedish treats ö as a letter
    // after z.
    EXPECT_EQ(sorted(words, Collator(locale("de_DE"))), (Texts{"öl", "ost", "zebra"}));
    EXPECT_EQ(sorted(words, Collator(locale("sv_SE"))), (Texts{"ost", "zebra", "öl"}));
}

TEST(Collator, ForCurrentLocaleFollowsTheDevice) {
    elvo::testing::TestPlatform test;
    Texts words{"zebra", "öl"};
    EXPECT_EQ(sorted(words, Collator::forCurrentLocale()), (Texts{"öl", "zebra"}));
    // The change affects collators made after it, so the second sort asks for a new one.
    test.device().locale()->setCurrentLocale(locale("sv_SE"));
    EXPECT_EQ(sorted(words, Collator::forCurrentLocale()), (Texts{"zebra", "öl"}));
}

TEST(Collator, EquivalentTextsKeepTheirOrderInAStableSort) {
    const std::string composed = "caf\u00E9";
    const std::string decomposed = "cafe\u0301";
    Collator english(locale("en_US"));
    EXPECT_EQ(english.compare(composed, decomposed), std::weak_ordering::equivalent);
    // The two spellings of café come in opposite orders in these two sorts, and each result keeps
    // the order it was given.
    EXPECT_EQ(sorted({"d", decomposed, composed, "b"}, english),
              (Texts{"b", decomposed, composed, "d"}));
    EXPECT_EQ(sorted({composed, "d", decomposed, "b"}, english),
              (Texts{"b", composed, decomposed, "d"}));
}

TEST(Collator, StandardOptionsIgnoreCaseAndCompareNumbersByValue) {
    Collator standard(locale("en_US"), Collator::standard);
    EXPECT_EQ(standard.compare("Notes", "notes"), std::weak_ordering::equivalent);
    EXPECT_EQ(standard.compare("résumé", "resume"), std::weak_ordering::greater) << "accents count";
    // By value 2 is less than 10, so item2 now comes before Item10.
    EXPECT_EQ(sorted({"Item10", "item2", "Item1"}, standard), (Texts{"Item1", "item2", "Item10"}));
}

TEST(Collator, IllFormedTextStillGivesATotalOrder) {
    Collator english(locale("en_US"));
    std::string broken = "a\xFF";
    EXPECT_EQ(english.compare(broken, broken), std::weak_ordering::equivalent);
    // Swapping the arguments must flip the answer; two equal results would mean the texts count as
    // equivalent.
    EXPECT_NE(english.compare(broken, "b"), english.compare("b", broken));
}

}  // namespace
