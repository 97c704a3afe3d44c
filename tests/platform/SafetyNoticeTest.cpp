/*
 * Checks that addresses are accepted only as absolute https URLs with a host, and that a device
 * profile applies the same rule to its safety notice.
 */
#include <gtest/gtest.h>

#include "platform/sim/SimDevice.h"
#include "platform/web/URL.h"

namespace {

using platform::web::URL;

TEST(URL, OnlyAbsoluteSecureAddressesWithAHostParse) {
    for (const char* good : {"https://a.example", "https://a.example/x?y=1#z"}) {
        auto url = URL::parse(good);
        ASSERT_TRUE(url) << good;
        EXPECT_EQ(url->absoluteString(), good);
    }
    // Rejected in turn: plain http, two missing hosts, a relative path, a space, user information,
    // another scheme and empty text.
    for (const char* bad :
         {"http://a.example/", "https:///path", "https://", "/relative",
          "https://a.example/with space", "https://user@a.example/", "javascript:alert(1)", ""}) {
        EXPECT_FALSE(URL::parse(bad)) << bad;
    }
}

TEST(SimSafetyNotice, AnAddressThatIsNotSecureAndAbsoluteIsAProfileError) {
    auto loaded = platform::sim::SimDevice::fromJson(
        nlohmann::json{{"safetyNotice", {{"address", "http://notice.example/"}}}}, "bad.json");
    EXPECT_FALSE(loaded.device);
    // Only the field's path is looked for, leaving the rest of the wording free.
    EXPECT_NE(loaded.error.find("safetyNotice.address"), std::string::npos) << loaded.error;
}

}  // namespace
