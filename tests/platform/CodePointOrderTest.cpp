/*
 * Checks that canonically equivalent spellings compose to one string, and that composed strings
 * compare by code point, not by any language's alphabet.
 */
#include "platform/foundation/CodePointOrder.h"

#include <gtest/gtest.h>

namespace {

using platform::foundation::canonicallyComposed;

TEST(CodePointOrder, CanonicallyEquivalentTextsComposeAlikeAndCompareByCodePoint) {
    EXPECT_EQ(canonicallyComposed("E\u0301cole"), canonicallyComposed("\u00C9cole"));
    EXPECT_EQ(canonicallyComposed("E\u0301cole"), "\u00C9cole");
    // Z is U+005A, a is U+0061 and É is U+00C9, hence capitals before small letters and É last.
    EXPECT_LT(canonicallyComposed("Zeta"), canonicallyComposed("alpha"));
    EXPECT_LT(canonicallyComposed("alpha"), canonicallyComposed("E\u0301cole"));
    EXPECT_EQ(canonicallyComposed(""), "");
}

}  // namespace
