/*
 * Checks that fractions become whole percentages, with the sign placed as the locale wants it.
 */
#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>

namespace {

using platform::foundation::Locale;
using platform::foundation::percentString;

TEST(NumberFormatter, FractionsInTheLocalesPercentStyle) {
    const auto english = *Locale::fromIdentifier("en_US");
    EXPECT_EQ(percentString(0.5, english), "50%");
    EXPECT_EQ(percentString(1.0, english), "100%");
    EXPECT_EQ(percentString(0.0, english), "0%");
    // French puts a (narrow) no-break space before the sign.
    auto french = percentString(0.5, *Locale::fromIdentifier("fr_FR"));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the exact space character open.
    EXPECT_EQ(french.rfind("50", 0), 0u);
    EXPECT_NE(french, "50%");
}

}  // namespace
