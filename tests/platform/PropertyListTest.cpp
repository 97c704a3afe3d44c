/*
 * Checks reading and printing of property list values. Typed reads return an empty result on a
 * mismatch instead of converting, though a number may be read as any numeric type that can hold
 * it. The printed form is compared character by character, so a change in spacing, quoting or
 * grouping fails here.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using platform::plist::Array;
using platform::plist::Data;
using platform::plist::Dictionary;
using platform::plist::Value;

TEST(PropertyList, TypedReadsAnswerNothingOnAWrongType) {
    Value text("yes");
    EXPECT_FALSE(text.boolean());
    EXPECT_FALSE(text.int64());
    EXPECT_FALSE(text.dictionary());
    EXPECT_EQ(*text.string(), "yes");

    Value one(1);
    EXPECT_FALSE(one.boolean()) << "a number is not a Boolean";
    EXPECT_EQ(one.uint64(), 1u);
    EXPECT_EQ(one.real(), 1.0);

    EXPECT_FALSE(Value(-1).uint64());
    // 2^63 is one more than the largest signed 64-bit integer, so the signed read refuses it.
    EXPECT_FALSE(Value(std::uint64_t{1} << 63).int64());
    EXPECT_EQ(Value(true).boolean(), true);
}

TEST(PropertyList, FindLooksIntoDictionariesOnly) {
    Value dict(Dictionary{{"enabled", true}, {"value", Dictionary{{"type", "standard"}}}});
    ASSERT_NE(dict.find("value"), nullptr);
    EXPECT_EQ(*dict.find("value")->find("type")->string(), "standard");
    EXPECT_EQ(dict.find("missing"), nullptr);
    // Looking up a key in a non-dictionary gives null, the same answer as a missing key.
    EXPECT_EQ(Value(Array{1, 2}).find("enabled"), nullptr);
}

TEST(PropertyList, DescriptionIsStable) {
    Value hotKey(Dictionary{
        {"enabled", true},
        {"value", Dictionary{{"parameters", Array{32, 49, 1048576}}, {"type", "standard"}}}});
    EXPECT_EQ(hotKey.description(),
              "{enabled = 1; value = {parameters = (32, 49, 1048576); type = standard;};}");
    // Text with a space is quoted, while a plain word such as standard above is not.
    EXPECT_EQ(Value("two words").description(), "\"two words\"");
    // The value is say "hi\" with its inner quotes and backslash; each of them gains a backslash
    // when printed.
    EXPECT_EQ(Value("say \"hi\\\"").description(), "\"say \\\"hi\\\\\\\"\"");
    EXPECT_EQ(Value(0.25).description(), "0.25");
    EXPECT_EQ(Value(std::uint64_t{18446744073709551615u}).description(), "18446744073709551615");
    // Bytes print as hex in groups of four, so the fifth stands alone.
    EXPECT_EQ(Value(Data{0x01, 0xab, 0x00, 0xff, 0x10}).description(), "<01ab00ff 10>");
    // A dictionary reads the same without being copied into a value.
    EXPECT_EQ(platform::plist::description(*hotKey.dictionary()), hotKey.description());
}

}  // namespace
