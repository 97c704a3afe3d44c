/*
 * Checks how a simulated device is built from a JSON profile and how a bad profile is reported.
 * Loading from a path and parsing a text both give a result with a device and an error; in the
 * refused cases here the device is empty and the error starts with the profile's name. The cases
 * go from reading the file, through JSON syntax and nesting, to the type of single fields.
 */
#include "platform/sim/SimDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::sim::SimDevice;

TEST(SimProfile, TheDefaultProfileLoads) {
    auto result = SimDevice::loadFile(SimDevice::profilePath("default"));
    ASSERT_TRUE(result.device) << result.error;
    EXPECT_EQ(result.device->locale()->currentLocale().identifier, "en_US");
    EXPECT_TRUE(result.device->preferenceDomains()->userValues().empty());
    EXPECT_TRUE(result.device->strings()->find("ELVO_TITLE"));
}

TEST(SimProfile, AMissingFileIsNamed) {
    auto result = SimDevice::loadFile("/nonexistent/profile.json");
    EXPECT_FALSE(result.device);
    EXPECT_EQ(result.error,
              "profile '/nonexistent/profile.json': cannot be read: No such file or directory");
}

TEST(SimProfile, BadJsonNamesTheFileAndWhere) {
    elvo::testing::TemporaryDirectory folder;
    auto file = folder / "broken.json";
    std::ofstream(file) << "{\n  \"locale\": {\"identifier\": \"en_US\",}\n}\n";
    auto result = SimDevice::loadFile(file);
    EXPECT_FALSE(result.device);
    EXPECT_EQ(result.error, "profile '" + file.string() + "': not valid JSON (line 2, column 36)");
}

struct FieldCase {
    const char* profile;
    const char* error;
};

class SimProfileField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SimProfileField, NamesTheFieldAndWhatWasExpected) {
    auto result = SimDevice::fromJson(std::string(GetParam().profile), "test.json");
    EXPECT_FALSE(result.device);
    EXPECT_EQ(result.error, GetParam().error);
}

// A wrong type is named by its dotted path from the top. For preference values the path stops at
// the domain: the null under "k" is reported for com.ostrel.applicationaccess, without the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimProfileField,
    ::testing::Values(
        FieldCase{"[1, 2]", "profile 'test.json': expected an object at the top"},
        FieldCase{R"({"locale": "en_US"})",
                  "profile 'test.json': field 'locale': expected an object"},
        FieldCase{R"({"locale": {"identifier": 5}})",
                  "profile 'test.json': field 'locale.identifier': expected a text"},
        FieldCase{
            R"({"locale": {"identifier": "English"}})",
            "profile 'test.json': field 'locale.identifier': expected a locale identifier such "
            "as \"en_US\""},
        FieldCase{R"({"preferences": []})",
                  "profile 'test.json': field 'preferences': expected an object"},
        FieldCase{R"({"preferences": {"com.ostrel.suggestions": 1}})",
                  "profile 'test.json': field 'preferences.com.ostrel.suggestions': expected an "
                  "object of preference keys"},
        FieldCase{R"({"managedPreferences": {"com.ostrel.applicationaccess": {"k": null}}})",
                  "profile 'test.json': field 'managedPreferences.com.ostrel.applicationaccess': "
                  "expected a property-list value (no null, at most 64 levels deep)"}));

TEST(SimProfile, DeepNestingIsRefusedNotRecursedInto) {
    // Builds a preference whose value is arrays in arrays: nested(2) gives "k" the value [[]].
    auto nested = [](int levels) {
        return R"({"preferences": {"d": {"k": )" + std::string(levels, '[') +
               std::string(levels, ']') + "}}}";
    };
    auto result = SimDevice::fromJson(nested(100000), "deep.json");
    EXPECT_FALSE(result.device);
    EXPECT_EQ(result.error, "profile 'deep.json': nested deeper than 256 levels");

    // Here 100 arrays in three objects make 103 levels, under the limit of 256 for the JSON, so
    // the second limit of 64 for a property-list value is what refuses it.
    result = SimDevice::fromJson(nested(100), "deep.json");
    EXPECT_FALSE(result.device);
    EXPECT_EQ(
        result.error,
        "profile 'deep.json': field 'preferences.d': expected a property-list value (no null, "
        "at most 64 levels deep)");
}

}  // namespace
