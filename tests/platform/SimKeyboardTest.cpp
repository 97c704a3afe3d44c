/*
 * Checks how the keyboard capabilities follow the profile's keyboard section. The first two tests
 * ask through the global functions, which answer for the device of the test platform in scope; the
 * others load a device alone and ask its keyboard object or look at the load error.
 */
#include "platform/sim/SimKeyboard.h"

#include <gtest/gtest.h>

#include "platform/keyboard/KeyboardCapabilities.h"
#include "platform/sim/SimDevice.h"
#include "tests/support/TestPlatform.h"

namespace {

namespace keyboard = platform::keyboard;

TEST(SimKeyboard, AnswersFromTheProfilesKeyboardSection) {
    // Has to be constructed before the queries, since they take no device argument.
    elvo::testing::TestPlatform test(nlohmann::json{
        {"keyboard",
         {{"hasMicrophoneKey", false}, {"hasGlobeKey", true}, {"supportsQZE", false}}}});
    EXPECT_FALSE(keyboard::AssistantUtilities::isMicrophoneKeyAvailable());
    EXPECT_EQ(keyboard::globeKeyAvailability(), 1);
    EXPECT_FALSE(keyboard::deviceSupportsQZE());
}

TEST(SimKeyboard, TheDefaultLaptopHasBothKeysAndTheNewExperience) {
    elvo::testing::TestPlatform test;
    EXPECT_TRUE(keyboard::AssistantUtilities::isMicrophoneKeyAvailable());
    EXPECT_NE(keyboard::globeKeyAvailability(), 0);
    EXPECT_TRUE(keyboard::deviceSupportsQZE());
}

TEST(SimKeyboard, AMissingSectionIsAKeyboardWithoutEitherKey) {
    // An empty profile still loads; the absent section turns every capability off, unlike the
    // default profile above.
    auto loaded = platform::sim::SimDevice::fromJson(nlohmann::json::object(), "bare.json");
    ASSERT_TRUE(loaded.device) << loaded.error;
    EXPECT_FALSE(loaded.device->keyboard()->isMicrophoneKeyAvailable());
    EXPECT_EQ(loaded.device->keyboard()->globeKeyAvailability(), 0);
    EXPECT_FALSE(loaded.device->keyboard()->deviceSupportsQZE());
}

TEST(SimKeyboard, AWrongTypeIsAProfileError) {
    auto loaded = platform::sim::SimDevice::fromJson(
        nlohmann::json{{"keyboard", {{"hasGlobeKey", "yes"}}}}, "bad.json");
    EXPECT_FALSE(loaded.device);
    EXPECT_EQ(loaded.error, "profile 'bad.json': field 'keyboard.hasGlobeKey': expected a Boolean");
    // The section itself is checked as well: a number in its place is reported against keyboard,
    // not against a field within it.
    loaded = platform::sim::SimDevice::fromJson(nlohmann::json{{"keyboard", 1}}, "bad.json");
    EXPECT_EQ(loaded.error, "profile 'bad.json': field 'keyboard': expected an object");
}

}  // namespace
