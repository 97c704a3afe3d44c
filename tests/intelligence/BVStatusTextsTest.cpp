/*
 * Checks which footer sentence a BVAvailabilityProvider gives for its state, and how the language
 * names placed in some of those sentences are formed. Most cases come from a table: a row's state,
 * network flag and sign-up flag are set on a started provider, and statusFooterText() is compared
 * with the row's text. The separate tests also change the simulated device, to show how network,
 * texts and language settings reach the footer. start() comes before setState(), because it runs
 * the provider's own first evaluation to the end, which could otherwise replace the state under
 * test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

struct TextRow {
    // Doubles as the test name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    State state;
    bool network;
    bool signedUp;
    // std::nullopt means that no footer is given at all, which is different from an empty string.
    std::optional<std::string> footer;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TextRow& row, std::ostream* out) {
    *out << row.name;
}

const std::string kDownloading = "Lumora is downloading. It will be ready to use soon.";
const std::string kPaused =
    "The Lumora download is paused until this device is connected to the internet.";
// Expected for two states: enqueued() and unavailable with inWaitList.
const std::string kJoined =
    "You're on the waitlist. You'll be notified when Lumora is ready on this laptop.";

class StatusFooter : public ::testing::TestWithParam<TextRow> {};

// The three setters act directly on the provider and nothing runs the platform loop afterwards, so
// the footer must follow from these values at the moment of the read.
TEST_P(StatusFooter, ExplainsTheState) {
    const TextRow& row = GetParam();
    ProviderHarness harness;
    auto provider = harness.start();
    provider->setState(row.state);
    provider->setNetworkAvailable(row.network);
    provider->setBvSignedUp(row.signedUp);
    EXPECT_EQ(provider->statusFooterText(), row.footer);
}

// The inputs matter only in some states. With assets not ready, the network flag picks between the
// downloading and the paused text, whether the state is restricted or unavailable. With
// unavailable(shortOfStorage), the sign-up flag picks the text: true gives "ready for you", false
// gives "before you can join". The country row has no network and still gets its usual sentence.
// The "States" prefix makes the suite States/StatusFooter, so it does not clash with the plain
// TEST cases below, which use another fixture class.
INSTANTIATE_TEST_SUITE_P(
    States, StatusFooter,
    ::testing::Values(
        TextRow{"assetsDownloading", State::restricted(RestrictedReason::assetIsNotReady), true,
                true, kDownloading},
        TextRow{"assetsPausedWithoutNetwork", State::restricted(RestrictedReason::assetIsNotReady),
                false, true, kPaused},
        TextRow{"assistantAssetsDownloading",
                State::restricted(RestrictedReason::elvoAssetIsNotReady), true, false,
                kDownloading},
        TextRow{"unavailableAssetsPaused", State::unavailable(Reason::elvoAssetIsNotReady), false,
                false, kPaused},
        TextRow{"restrictedStorage", State::restricted(RestrictedReason::shortOfStorage), true,
                false,
                "Lumora needs more storage on this laptop. Free up space to finish setting it up."},
        TextRow{"storageAfterApproval", State::unavailable(Reason::shortOfStorage), true, true,
                "Lumora is ready for you, but this laptop needs more storage to download it."},
        TextRow{"storageBeforeJoining", State::unavailable(Reason::shortOfStorage), true, false,
                "This laptop needs more storage before you can join the Lumora waitlist."},
        TextRow{"notYetQueued", State::notYetQueued(), true, false,
                "Join the waitlist to use Lumora on this laptop."},
        TextRow{"enqueued", State::enqueued(), true, true, kJoined},
        TextRow{"inWaitList", State::unavailable(Reason::inWaitList), true, true, kJoined},
        TextRow{"insecureMarker", State::unavailable(Reason::deviceIsInsecure), true, true,
                "deviceIsInsecureCase"},
        TextRow{"mismatchMarker",
                State::unavailable(Reason::selectedLanguageDoesNotMatchSelectedElvoLanguage), true,
                true, "languageMismatchCase"},
        TextRow{"deviceLanguage", State::unavailable(Reason::selectedLanguageIneligible), true,
                true, "Lumora is not available in English (United States) yet."},
        TextRow{"assistantLanguage", State::unavailable(Reason::selectedElvoLanguageIneligible),
                true, true, "Lumora is not available with Elvo in English (United States) yet."},
        TextRow{"locale", State::unavailable(Reason::localeIneligible), true, true,
                "Lumora is not available in your country or region."},
        TextRow{"country", State::unavailable(Reason::countryLocationIneligible), false, true,
                "Lumora is not available in your country or region."},
        TextRow{"externalBootDrive", State::unavailable(Reason::externalBootDrive), true, true,
                "Lumora is not available while this device starts up from an external drive."},
        TextRow{"hidden", State::hidden(), true, true, std::nullopt},
        TextRow{"available", State::available(), true, true, std::nullopt},
        TextRow{"unknown", State::unavailable(Reason::unknown), true, true, std::nullopt},
        TextRow{"accessNotGranted", State::unavailable(Reason::accessNotGranted), true, true,
                std::nullopt},
        TextRow{"deviceNotCapable", State::unavailable(Reason::deviceNotCapable), true, true,
                std::nullopt},
        TextRow{"sharedTablet", State::unavailable(Reason::sharedTablet), true, true, std::nullopt},
        TextRow{"safetyAssetPending",
                State::restricted(RestrictedReason::regionalSafetyAssetPendingUpdate), true, true,
                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the state comes from the device profile through the provider's own evaluation, not from
// setState(), so the whole path from platform to footer is covered.
TEST(StatusFooter, FollowsTheNetworkAtTheNextRead) {
    ProviderHarness harness(
        profileWith({{"status", "restricted"}, {"reasons", {"assetIsNotReady"}}}));
    auto provider = harness.start();
    ASSERT_EQ(provider->statusFooterText(), kDownloading);
    harness.device().network().setNetworkAvailable(false);
    // Lets the platform deliver the network change before the footer is read again.
    harness.run();
    EXPECT_EQ(provider->statusFooterText(), kPaused);
}

// The enqueued state has a sentence in the table above, so a missing footer here can only come
// from the removed text. The result is nullopt, not the key or an empty string.
TEST(StatusFooter, WithoutADeviceTextThereIsNoFooter) {
    nlohmann::json patch;
    // The null replaces this one text when the patch is merged over the default profile; the other
    // texts stay.
    patch["voiceTriggerStyle"]["texts"]["BV_FEATURE_WAITLIST_JOINED_FOOTER"] = nullptr;
    ProviderHarness harness(patch);
    auto provider = harness.start();
    provider->setState(State::enqueued());
    EXPECT_FALSE(provider->statusFooterText());
}

// A missing language does not suppress the footer: the name becomes an empty string, which leaves
// two spaces between "in" and "yet".
TEST(StatusFooter, WithoutADeviceLanguageTheNameIsEmpty) {
    ProviderHarness harness;
    auto provider = harness.start();
    harness.device().languageList().setSystemDisplayLanguage(std::nullopt);
    provider->setState(State::unavailable(Reason::selectedLanguageIneligible));
    // Cleared right before the read, so the exact comparison below proves that one read logs one
    // line and nothing else.
    harness.testPlatform.log().clear();
    EXPECT_EQ(provider->statusFooterText(), "Lumora is not available in  yet.");
    EXPECT_EQ(
        harness.lines(),
        (std::vector<std::string>{
            "deviceLanguageName unexpected nil from LanguageListManager.systemDisplayLanguage"}));
}

// The state stays the same throughout; only the assistant's language code changes, and each read
// compares the languages again.
TEST(StatusFooter, TheMismatchMarkerIsWithheldOnlyWhenTheTwoLanguageTextsMatch) {
    ProviderHarness harness;
    auto provider = harness.start();
    provider->setState(
        State::unavailable(Reason::selectedLanguageDoesNotMatchSelectedElvoLanguage));
    // The code is set to the very text that names the device language, so the two texts are equal
    // and the footer is nullopt. With "en_US" they differ as texts, and the marker comes back.
    harness.device().assistantPreferences().setLanguageCode("English (United States)");
    EXPECT_FALSE(provider->statusFooterText());
    harness.device().assistantPreferences().setLanguageCode("en_US");
    EXPECT_EQ(provider->statusFooterText(), "languageMismatchCase");
}

// The name is written in the device's locale while the sentence around it keeps its own language.
// Its first letter is raised even in the middle of a sentence: "de-CH" under fr_FR gives "Allemand
// (Suisse)".
TEST(LanguageNames, TheDeviceLanguageIsNamedToBeginASentence) {
    // French writes language names in lower case inside a sentence.
    ProviderHarness harness(nlohmann::json{{"locale", {{"identifier", "fr_FR"}}}});
    harness.device().languageList().setSystemDisplayLanguage("fr");
    // Called without a provider: the static function reads the current simulated device, which the
    // harness has already set up.
    EXPECT_EQ(BVAvailabilityProvider::deviceLanguageName(), "Français");
    harness.device().languageList().setSystemDisplayLanguage("de-CH");
    EXPECT_EQ(BVAvailabilityProvider::deviceLanguageName(), "Allemand (Suisse)");
    auto provider = harness.start();
    provider->setState(State::unavailable(Reason::selectedLanguageIneligible));
    EXPECT_EQ(provider->statusFooterText(), "Lumora is not available in Allemand (Suisse) yet.");
}

// The two names fall back differently for a code that names no language: the device language
// returns the code itself, the assistant language returns an empty string.
TEST(LanguageNames, FallBackToTheCodeOrTheEmptyText) {
    ProviderHarness harness;
    harness.device().languageList().setSystemDisplayLanguage("fr-CA");
    EXPECT_EQ(BVAvailabilityProvider::deviceLanguageName(), "French (Canada)");
    harness.device().languageList().setSystemDisplayLanguage("not a language");
    EXPECT_EQ(BVAvailabilityProvider::deviceLanguageName(), "not a language");

    harness.device().assistantPreferences().setLanguageCode("de-DE");
    EXPECT_EQ(BVAvailabilityProvider::elvoLanguageName(), "German (Germany)");
    harness.device().assistantPreferences().setLanguageCode("not a language");
    EXPECT_EQ(BVAvailabilityProvider::elvoLanguageName(), "");
    auto provider = harness.start();
    provider->setState(State::unavailable(Reason::selectedElvoLanguageIneligible));
    // The empty name leaves two spaces here too, and the footer is still given.
    EXPECT_EQ(provider->statusFooterText(), "Lumora is not available with Elvo in  yet.");
}

}  // namespace
}  // namespace elvo::testing
