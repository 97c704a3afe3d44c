#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

namespace {

using platform::plist::Array;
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
    EXPECT_FALSE(Value(std::uint64_t{1} << 63).int64());
    EXPECT_EQ(Value(true).boolean(), true);
}

TEST(PropertyList, FindLooksIntoDictionariesOnly) {
    Value dict(Dictionary{{"enabled", true}, {"value", Dictionary{{"type", "standard"}}}});
    ASSERT_NE(dict.find("value"), nullptr);
    EXPECT_EQ(*dict.find("value")->find("type")->string(), "standard");
    EXPECT_EQ(dict.find("missing"), nullptr);
    EXPECT_EQ(Value(Array{1, 2}).find("enabled"), nullptr);
}

TEST(PropertyList, DescriptionIsStable) {
    Value hotKey(Dictionary{
        {"enabled", true},
        {"value", Dictionary{{"parameters", Array{32, 49, 1048576}}, {"type", "standard"}}}});
    EXPECT_EQ(hotKey.description(),
              "{enabled = 1; value = {parameters = (32, 49, 1048576); type = standard;};}");
    EXPECT_EQ(Value("two words").description(), "\"two words\"");
}

}  // namespace
