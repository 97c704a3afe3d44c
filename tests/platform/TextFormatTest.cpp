#include "platform/foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::foundation::formatText;

struct FormatCase {
    const char* format;
    std::vector<std::string> arguments;
    const char* expected;
};

class FormatText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatText, SubstitutesTextsLiterally) {
    const auto& c = GetParam();
    EXPECT_EQ(formatText(c.format, c.arguments), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatText,
    ::testing::Values(
        FormatCase{
            "Lumora is not available in %@.", {"French"}, "Lumora is not available in French."},
        // Arguments are never read as formats.
        FormatCase{"%@ and %@", {"%@", "%s"}, "%@ and %s"},
        FormatCase{"[%@]", {"%n%n%s%d%x%p"}, "[%n%n%s%d%x%p]"},
        FormatCase{"%@%@", {"100%", "%1$@"}, "100%%1$@"},
        // Positions pick their argument; unnumbered ones go in turn.
        FormatCase{"%2$@ before %1$@", {"one", "two"}, "two before one"},
        FormatCase{"%1$@, %1$@", {"again"}, "again, again"},
        FormatCase{"%@ %1$@ %@", {"a", "b"}, "a a b"},
        // A percent sign, and sequences that are not text placeholders, stay as written.
        FormatCase{"50%% of %@", {"x"}, "50% of x"},
        FormatCase{"%d %s %0$@ %1$ 100%", {"unused"}, "%d %s %0$@ %1$ 100%"},
        // Missing arguments give the empty text; extra ones are ignored.
        FormatCase{"%@ and %@, %3$@.", {"a"}, "a and , ."},
        FormatCase{"no placeholder", {"extra"}, "no placeholder"}, FormatCase{"", {}, ""}));

TEST(FormatText, TakesTextsOfAnyOrigin) {
    std::string owned = "owned";
    EXPECT_EQ(formatText("%@ %@", {owned, "literal"}), "owned literal");
}

}  // namespace
