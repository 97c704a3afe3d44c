/*
 * Checks that comparing two sort keys gives the same answer as asking the collator itself, so that
 * keys can replace compare() in a sort. Each ordered pair of the sample texts, a text with itself
 * included, is tried under two locales and two option sets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Collator.h"

namespace {

using platform::foundation::Collator;
using platform::foundation::Locale;

// Turns an ordering into -1, 0 or 1, so both sides compare as plain numbers and a failure prints
// readably.
int sign(std::weak_ordering order) {
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

TEST(CollatorSortKeyTest, KeysOrderAsTheCollatorCompares) {
    const std::vector<std::string> texts = {"App 10",
                                            "app 2",
                                            "App 2",
                                            "",
                                            "Äpfel",
                                            "apfel",
                                            "Zebra",
                                            "zebra 9",
                                            "Ledger 10",
                                            "ledger 2",
                                            "\xF0\x9F\x98\x80",
                                            "a\xCC\x88"};
    // Swedish places Ä after Z while English keeps it beside A, so the keys must depend on the
    // locale too.
    for (const auto& locale : {"en_US", "sv_SE"}) {
        for (auto options : {Collator::standard, Collator::Options{}}) {
            Collator collator(*Locale::fromIdentifier(locale), options);
            for (const auto& a : texts) {
                for (const auto& b : texts) {
                    auto keyOrder = collator.sortKey(a) <=> collator.sortKey(b);
                    EXPECT_EQ(sign(keyOrder), sign(collator.compare(a, b)))
                        << locale << ": \"" << a << "\" and \"" << b << "\"";
                }
            }
        }
    }
}

}  // namespace
