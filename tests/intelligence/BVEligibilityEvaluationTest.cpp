/*
 * Fixes the priority table of checkBVS, which maps an availability and a sign-up flag to one
 * settings state. Each row gives the inputs, the expected state, the exact log lines and the
 * number of ticket refreshes the evaluation asks for. The test calls checkBVS directly on a
 * started provider, compares state and log at once, and runs the queue only afterwards to count
 * the refreshes. When several reasons are present the strongest one decides, and the rows are
 * built to show which that is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

// followUpEngaged is set on the device, while availability and signedUp are passed to checkBVS as
// arguments. ticketRefreshes is the number of additional requests this one evaluation causes, not
// a running total.
struct Row {
    const char* name;
    Status availability;
    bool signedUp;
    bool followUpEngaged;
    State expected;
    std::size_t ticketRefreshes;
    // Every line the evaluation itself logs, in order.
    std::vector<std::string> lines;
};

// Lets GoogleTest name the row in a failure instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// Ends the log of the rows in which a reason rules the feature out before access, storage or
// assets are looked at; the resulting state follows the prefix.
const std::string kFailed = "checkBVS(availability:signedUp:) #BVS availability check failed: ";
// Logged first when no such ruling reason is present and the remaining reasons are handled one by
// one. A row has either this prefix or the one above, never both.
const std::string kReasons =
    "checkUnavailableInfo(with:signedUp:) #BVS Availability: handle unavailability with reasons: ";

// Rows named with "Beats" hold two reasons and expect the outcome of the stronger one. Linked
// together they give an order: country, locale, selected language, assistant language, access not
// granted, storage, not opted in, assets. An incapable device or ineligible region hides the
// feature altogether. Several rows list the weaker reason first, so the position in the list must
// not decide. When a new reason is added, a row against its neighbours on both sides fixes its
// place.
std::vector<Row> rows() {
    using R = Reason;
    using RR = RestrictedReason;
    // Some results depend on more than the reasons. Access not granted gives enqueued or
    // notYetQueued by the sign-up and is the only outcome that refreshes tickets. Missing assets
    // give available when the follow-up is engaged and enqueued otherwise, whatever the sign-up.
    // No reasons at all, or only an unhandled one, give unavailable(unknown). Among restrictions
    // the safety asset comes before storage and storage before other assets, and a restriction
    // without treatment counts as available. An unknown kind of status is hidden.
    return {
        {"deviceNotCapableBeatsAccessNotGranted",
         unavailable({R::deviceNotCapable, R::accessNotGranted}),
         false,
         false,
         State::hidden(),
         0,
         {"handleInvalidState(with:) #settings #BVS Availability: invalid reason, set state to "
          "hidden: "
          "[deviceNotCapable, accessNotGranted]",
          kFailed + "hidden"}},
        {"regionIneligibleBeatsExternalBootDrive",
         unavailable({R::regionIneligible, R::externalBootDrive}),
         false,
         false,
         State::hidden(),
         0,
         {"handleInvalidState(with:) #settings #BVS Availability: invalid reason, set state to "
          "hidden: "
          "[regionIneligible, externalBootDrive]",
          kFailed + "hidden"}},
        {"externalBootDriveBeatsAccessNotGranted",
         unavailable({R::externalBootDrive, R::accessNotGranted}),
         true,
         false,
         State::unavailable(R::externalBootDrive),
         0,
         {kFailed + "unavailable(externalBootDrive)"}},
        {"insecureBeatsLocale",
         unavailable({R::localeIneligible, R::deviceIsInsecure}),
         false,
         false,
         State::unavailable(R::deviceIsInsecure),
         0,
         {kFailed + "unavailable(deviceIsInsecure)"}},
        {"countryBeatsLocale",
         unavailable({R::localeIneligible, R::countryLocationIneligible}),
         false,
         false,
         State::unavailable(R::countryLocationIneligible),
         0,
         {kFailed + "unavailable(countryLocationIneligible)"}},
        {"localeBeatsLanguage",
         unavailable({R::selectedLanguageIneligible, R::localeIneligible}),
         false,
         false,
         State::unavailable(R::localeIneligible),
         0,
         {kFailed + "unavailable(localeIneligible)"}},
        {"languageBeatsAssistantLanguage",
         unavailable({R::selectedElvoLanguageIneligible, R::selectedLanguageIneligible}),
         false,
         false,
         State::unavailable(R::selectedLanguageIneligible),
         0,
         {kFailed + "unavailable(selectedLanguageIneligible)"}},
        {"mismatchBeatsAssistantLanguage",
         unavailable({R::selectedElvoLanguageIneligible,
                      R::selectedLanguageDoesNotMatchSelectedElvoLanguage}),
         false,
         false,
         State::unavailable(R::selectedLanguageDoesNotMatchSelectedElvoLanguage),
         0,
         {kFailed + "unavailable(selectedLanguageDoesNotMatchSelectedElvoLanguage)"}},
        {"assistantLanguageBeatsAccessNotGranted",
         unavailable({R::selectedElvoLanguageIneligible, R::accessNotGranted}),
         false,
         false,
         State::unavailable(R::selectedElvoLanguageIneligible),
         0,
         {kFailed + "unavailable(selectedElvoLanguageIneligible)"}},
        {"accessNotGrantedNotSignedUp",
         unavailable({R::accessNotGranted, R::shortOfStorage}),
         false,
         false,
         State::notYetQueued(),
         1,
         {kReasons + "[accessNotGranted, shortOfStorage]",
          "handleAccessNotGranted(signedUp:) #BVS Availability: "
          "handleAccessNotGranted(signedUp:)"}},
        {"accessNotGrantedSignedUp",
         unavailable({R::accessNotGranted, R::shortOfStorage}),
         true,
         false,
         State::enqueued(),
         1,
         {kReasons + "[accessNotGranted, shortOfStorage]",
          "handleAccessNotGranted(signedUp:) #BVS Availability: "
          "handleAccessNotGranted(signedUp:)"}},
        {"storageBeatsNotOptedIn",
         unavailable({R::notOptedIn, R::shortOfStorage}),
         false,
         false,
         State::unavailable(R::shortOfStorage),
         0,
         {kReasons + "[notOptedIn, shortOfStorage]",
          "handleShortOfStorageWhileBVIsUnavailable() #BVS Availability: "
          "handleShortOfStorageWhileBVIsUnavailable()"}},
        {"notOptedInBeatsAssets",
         unavailable({R::notOptedIn, R::assetIsNotReady}),
         false,
         false,
         State::available(),
         0,
         {kReasons + "[notOptedIn, assetIsNotReady]",
          "handleNotOptedIn() #BVS Availability: handleNotOptedIn()"}},
        {"assetStatusUnknownEngaged",
         unavailable({R::elvoAssetStatusUnknown}),
         false,
         true,
         State::available(),
         0,
         {kReasons + "[elvoAssetStatusUnknown]",
          "handleAssetNotReady() #BVS Availability: handleAssetNotReady()"}},
        {"assetStatusUnknownNotEngaged",
         unavailable({R::elvoAssetStatusUnknown}),
         false,
         false,
         State::enqueued(),
         0,
         {kReasons + "[elvoAssetStatusUnknown]",
          "handleAssetNotReady() #BVS Availability: handleAssetNotReady()"}},
        {"assetNotReadyNotEngaged",
         unavailable({R::assetIsNotReady}),
         true,
         false,
         State::enqueued(),
         0,
         {kReasons + "[assetIsNotReady]",
          "handleAssetNotReady() #BVS Availability: handleAssetNotReady()"}},
        {"inWaitListIsUnhandled",
         unavailable({R::inWaitList}),
         true,
         true,
         State::unavailable(R::unknown),
         0,
         {kReasons + "[inWaitList]",
          "checkUnavailableInfo(with:signedUp:) #BVS Availability: unhandled unavailability info: "
          "[inWaitList]"}},
        {"noReasonsIsUnhandled",
         unavailable({}),
         false,
         false,
         State::unavailable(R::unknown),
         0,
         {kReasons + "[]",
          "checkUnavailableInfo(with:signedUp:) #BVS Availability: unhandled unavailability info: "
          "[]"}},
        {"safetyAssetBeatsStorage",
         restricted({RR::shortOfStorage, RR::regionalSafetyAssetPendingUpdate}),
         false,
         false,
         State::restricted(RR::regionalSafetyAssetPendingUpdate),
         0,
         {}},
        {"storageBeatsRestrictedAssets",
         restricted({RR::shortOfStorage, RR::assetIsNotReady}),
         false,
         false,
         State::restricted(RR::shortOfStorage),
         0,
         {}},
        {"assistantAssetCarriesAssetIsNotReady",
         restricted({RR::elvoAssetIsNotReady}),
         false,
         false,
         State::restricted(RR::assetIsNotReady),
         0,
         {}},
        {"policyLimitedHasNoTreatment",
         restricted({RR::policyLimited}),
         false,
         false,
         State::available(),
         0,
         {"handleRestricted(with:) #BVS Availability: no treatment for restricted cases "
          "[policyLimited]"}},
        {"noRestrictedReasons",
         restricted({}),
         false,
         false,
         State::available(),
         0,
         {"handleRestricted(with:) #BVS Availability: no treatment for restricted cases []"}},
        {"available", Status::available(), false, false, State::available(), 0, {}},
        {"unknownKind",
         Status::other("future"),
         true,
         true,
         State::hidden(),
         0,
         {"checkBVS(availability:signedUp:) BVS Availability: unknown default for other(future)"}},
    };
}

class EligibilityEvaluation : public ::testing::TestWithParam<Row> {};

TEST_P(EligibilityEvaluation, FollowsThePriorityTable) {
    const Row& row = GetParam();
    ProviderHarness harness;
    // Starting also runs the provider's own first evaluation. The log is empty afterwards,
    // otherwise the exact comparison of lines below could not hold.
    auto provider = harness.start();
    // Set after the start, so it bears on the evaluation under test and not on the provider's
    // first one.
    harness.device().cloudFeatures().setHasEngaged(row.followUpEngaged);
    // Requests made up to this point are subtracted below, so a refresh during the start does not
    // count against the row.
    auto refreshesBefore = harness.device().cloudFeatures().ticketStatusRequests();

    // checkBVS returns its state directly, so the result can be compared without running the
    // queue.
    EXPECT_EQ(provider->checkBVS(row.availability, row.signedUp), row.expected);
    // Compared before the queue runs, so the list holds only what the evaluation logs itself and
    // nothing from work it has queued. Order and number of lines both matter.
    EXPECT_EQ(harness.lines(), row.lines);
    // Gives a refresh that the evaluation has queued the chance to reach the device before the
    // requests are counted.
    harness.run();
    EXPECT_EQ(harness.device().cloudFeatures().ticketStatusRequests() - refreshesBefore,
              row.ticketRefreshes);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Rows, EligibilityEvaluation, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace elvo::testing
