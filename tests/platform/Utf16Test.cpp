/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including what becomes of
 * malformed input, and the lookup of a text's first UTF-16 unit. A table drives the round trips,
 * and separate tests cover lone surrogates and first units.
 */
#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace utf16 = platform::foundation::utf16;

struct ConversionCase {
    const char* name;
    std::string utf8;
    std::u16string units;
    // Differs from utf8 for malformed input, since a replacement character cannot be turned back
    // into the bytes it stood for.
    std::string backToUtf8;  // what the units convert back to
};

class Utf16Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Utf16Conversion, ConvertsBothWaysAndReplacesWhatIsMalformed) {
    const auto& c = GetParam();
    EXPECT_EQ(utf16::fromUtf8(c.utf8), c.units);
    EXPECT_EQ(utf16::toUtf8(c.units), c.backToUtf8);
}

// E2 8C starts a valid sequence, so both bytes share one U+FFFD. C0 can never start one and A0 may
// not follow ED, so there each byte gets its own. The explicit length 3 keeps the text after the
// embedded NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Conversion,
    ::testing::Values(
        ConversionCase{"Empty", "", u"", ""}, ConversionCase{"Ascii", "Fn", u"Fn", "Fn"},
        ConversionCase{"TwoAndThreeBytes", "\u00E9\u2318", u"\u00E9\u2318", "\u00E9\u2318"},
        ConversionCase{
            "SurrogatePair", "\U0001F310\uFE0E", {0xD83C, 0xDF10, 0xFE0E}, "\U0001F310\uFE0E"},
        ConversionCase{"InvalidLeadByte",
                       "a\xFF"
                       "b",
                       u"a\uFFFDb", "a\uFFFDb"},
        ConversionCase{"TruncatedSequence", "\xE2\x8C", u"\uFFFD", "\uFFFD"},
        ConversionCase{"OverlongForm", "\xC0\xAF", u"\uFFFD\uFFFD", "\uFFFD\uFFFD"},
        ConversionCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
                       "\uFFFD\uFFFD\uFFFD"},
        ConversionCase{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
                       std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, UnpairedSurrogatesBecomeTheReplacementCharacter) {
    EXPECT_EQ(utf16::toUtf8(std::u16string{0xD83C}), "\uFFFD");
    EXPECT_EQ(utf16::toUtf8(std::u16string{0xDF10, u'a'}), "\uFFFDa");
    // The first D83C is followed by another high surrogate, so it alone is replaced; the second
    // still pairs with DF10.
    EXPECT_EQ(utf16::toUtf8(std::u16string{0xD83C, 0xD83C, 0xDF10}), "\uFFFD\U0001F310");
}

TEST(Utf16, FirstUnitIsTheHighSurrogateBeyondTheBasicPlane) {
    EXPECT_EQ(utf16::firstUnit(""), std::nullopt);
    EXPECT_EQ(utf16::firstUnit("k"), u'k');
    EXPECT_EQ(utf16::firstUnit("\u00E9t\u00E9"), u'\u00E9');
    EXPECT_EQ(utf16::firstUnit("\U0001F3A4"), char16_t{0xD83C});
    EXPECT_EQ(utf16::firstUnit("\xF0\x9F"), char16_t{0xFFFD});
    EXPECT_EQ(utf16::firstUnit("\x80z"), char16_t{0xFFFD});
}

}  // namespace
