/*
 * Tests how BVAvailabilityProvider turns the device's availability, the opt-in and the stored
 * sign-up into the state shown in settings. Creating a provider or calling update() queues an
 * evaluation, and its result is applied only when the queue runs, so tests set their inputs first,
 * then run the harness, then read the provider. Applied changes reach observers and the keyboard
 * shortcut menu, which the harness counts. Other tests cover network notifications, the monitored
 * sequence of availability changes, device eligibility, the enrollment flow and the managed
 * restriction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AssistantConnection.h"
#include "tests/intelligence/ProviderHarness.h"
#include "tests/support/TemporaryDirectory.h"

#include <fstream>

namespace elvo::testing {
namespace {

TEST(ProviderRestriction, AFailedSynchronizeIsLoggedWithItsReason) {
    ProviderHarness harness;
    auto provider = harness.start();
    TemporaryDirectory folder;
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the device tries to read it.
    std::ofstream(folder / "state.json") << "not a state file";
    const std::string refusal = harness.device().attachStateFile(folder / "state.json");
    ASSERT_NE(refusal, "");
    // Attaching may have logged lines of its own; only what the restriction query logs should be
    // compared.
    harness.testPlatform.log().clear();

    // A failed synchronize does not restrict the feature: the query logs an error and still
    // answers false.
    EXPECT_FALSE(provider->isLumoraRestricted());
    std::vector<std::string> errors;
    // Keeps only this subsystem's errors, so lines of other levels or other subsystems cannot
    // disturb the exact comparison.
    for (const auto& entry : harness.testPlatform.log().entries()) {
        if (entry.level == platform::log::Level::Error && entry.subsystem == "com.ostrel.elvo") {
            errors.push_back(entry.message);
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>{
                          "isLumoraRestricted() #BVS Availability: cannot synchronize "
                          "com.ostrel.applicationaccess: state file '" +
                          (folder / "state.json").string() +
                          "' is not written over, since it could not be read: " + refusal});
}

// The first three values after the name are inputs, the availability, the stored sign-up and the
// opt-in; the rest is what the provider must show once the evaluation has been applied.
struct UpdateRow {
    const char* name;
    Status availability;
    bool storeSignedUp;
    bool optedIn;
    State state;
    bool accessGranted;
    bool bvSignedUp;
    bool bvEnabled;
};

// Makes GoogleTest print the row by its name in failure messages.
void PrintTo(const UpdateRow& row, std::ostream* out) {
    *out << row.name;
}

class ProviderUpdate : public ::testing::TestWithParam<UpdateRow> {};

TEST_P(ProviderUpdate, AppliesTheEvaluationOnTheMainQueue) {
    const UpdateRow& row = GetParam();
    ProviderHarness harness;
    // All inputs are in place before the provider exists, because creating it already queues the
    // first evaluation.
    harness.setAvailability(row.availability);
    harness.device().cloudFeatures().setOptedIn(row.optedIn);
    harness.viewModel->preferencesStore->setUserSignedUpForBV(row.storeSignedUp);

    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    // Until the queue runs, the provider shows its initial values, whatever the device would
    // answer.
    EXPECT_EQ(provider->state(), State::hidden());
    EXPECT_FALSE(provider->bvOptedInToggleValue());
    harness.run();

    EXPECT_EQ(provider->state(), row.state);
    EXPECT_EQ(provider->accessGranted(), row.accessGranted);
    EXPECT_EQ(provider->bvSignedUp(), row.bvSignedUp);
    EXPECT_EQ(provider->bvEnabled(), row.bvEnabled);
    // The toggle mirrors the opt-in even when access is not granted or the state is hidden.
    EXPECT_EQ(provider->bvOptedInToggleValue(), row.optedIn);
    EXPECT_TRUE(provider->networkAvailable());
}

// Two relations hold in every row: bvEnabled is accessGranted and optedIn together, and bvSignedUp
// is storeSignedUp or accessGranted. So availableNotOptedIn counts as signed up though the store
// says no, but is not enabled, while accessNotGrantedSignedUp is opted in yet stays disabled for
// want of access.
INSTANTIATE_TEST_SUITE_P(
    Availabilities, ProviderUpdate,
    ::testing::Values(
        UpdateRow{"availableOptedIn", Status::available(), false, true, State::available(), true,
                  true, true},
        UpdateRow{"availableNotOptedIn", Status::available(), false, false, State::available(),
                  true, true, false},
        UpdateRow{"restrictedGrantsAccessWhateverTheStoreSays",
                  restricted({RestrictedReason::shortOfStorage}), false, true,
                  State::restricted(RestrictedReason::shortOfStorage), true, true, true},
        UpdateRow{"restrictedNotOptedIn", restricted({RestrictedReason::shortOfStorage}), false,
                  false, State::restricted(RestrictedReason::shortOfStorage), true, true, false},
        UpdateRow{"accessNotGrantedSignedUp", unavailable({Reason::accessNotGranted}), true, true,
                  State::enqueued(), false, true, false},
        UpdateRow{"accessNotGrantedNotSignedUp", unavailable({Reason::accessNotGranted}), false,
                  true, State::notYetQueued(), false, false, false},
        UpdateRow{"onlyNotOptedIn", unavailable({Reason::notOptedIn}), false, false,
                  State::available(), true, true, false},
        UpdateRow{"unknownKind", Status::other("future"), true, true, State::hidden(), false, true,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BVAvailabilityProvider, LogsTheAppliedEvaluation) {
    ProviderHarness harness;
    harness.device().network().setNetworkAvailable(false);
    // Delivers the network change before the provider exists, so its first evaluation already sees
    // no network and no notification adds a second update to the counts.
    harness.run();
    // The returned pointer is not kept, yet the queued evaluation still runs and logs its result.
    BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    EXPECT_EQ(harness.count("update(_:) #settings #BVS Availability: updating availability..."),
              1u);
    // The missing network is recorded but does not hold back the state, which still becomes
    // available.
    EXPECT_EQ(harness.count(
                  "update(_:) #BVS Availability: updating state to: available, opted in: true, "
                  "bvEnabled: true, cfu: true, signedUp: true accessGranted: true network: false"),
              1u);
    EXPECT_EQ(harness.count("_state did set state: hidden -> available"), 1u);
}

// Setting a state logs the transition each time, even from a state to itself, but observers and
// the shortcut menu hear only of a real change. Here enqueued is set twice: two transition lines,
// one announcement and one menu refresh.
TEST(BVAvailabilityProvider, TheSameStateTwiceRunsTheReactionButTellsObserversOnce) {
    ProviderHarness harness;
    auto provider = harness.start();

    auto told = harness.announcements([&] {
        provider->setState(State::enqueued());
        provider->setState(State::enqueued());
    });
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(harness.keyboardShortcutUpdates(), 1u);
    EXPECT_EQ(harness.count("_state did set state: available -> enqueued"), 1u);
    EXPECT_EQ(harness.count("_state did set state: enqueued -> enqueued"), 1u);

    // An evaluation that changes nothing re-renders nothing.
    harness.testPlatform.log().clear();
    harness.setAvailability(Status::available());
    told = harness.announcements([&] {
        provider->update();
        provider->update();
        harness.run();
    });
    // Both queued evaluations are applied. The first moves enqueued to available, the second finds
    // available already set, so only the first one counts as a change.
    EXPECT_EQ(harness.count("_state did set state: enqueued -> available"), 1u);
    EXPECT_EQ(harness.count("_state did set state: available -> available"), 1u);
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(harness.keyboardShortcutUpdates(), 1u);
}

TEST(BVAvailabilityProvider, EnablementChangesRefreshTheKeyboardShortcutsOnce) {
    ProviderHarness harness;
    // Opting out first makes bvEnabled start as false, so that the first call below is a change
    // and the second is not.
    harness.device().cloudFeatures().setOptedIn(false);
    auto provider = harness.start();
    ASSERT_FALSE(provider->bvEnabled());

    provider->setBvEnabled(true);
    provider->setBvEnabled(true);
    EXPECT_EQ(harness.keyboardShortcutUpdates(), 1u);
}

TEST(BVAvailabilityProvider, TheFirstEvaluationBringsTheKeyboardShortcutMenuUpToDate) {
    ProviderHarness harness;
    // The view model's first menu is computed before any provider exists.
    EXPECT_EQ(harness.count("#HotKey: updating keyboard shortcuts, qze enabled: false"), 1u);
    harness.testPlatform.log().clear();

    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    // Must be assigned before the queue runs: the menu asks the view model for the new-experience
    // flag, and without a provider that flag reads false.
    harness.viewModel->bvAvailabilityProvider = provider;
    // Creating the provider refreshes nothing by itself; the refreshes come with the applied
    // evaluation.
    EXPECT_EQ(harness.keyboardShortcutUpdates(), 0u);
    harness.run();
    // hidden -> available, and bvEnabled false -> true: each refreshes the menu with the
    // provider's new-experience flag.
    EXPECT_EQ(harness.count("#HotKey: updating keyboard shortcuts, qze enabled: true"), 2u);
    // The total equals the count above, so no refresh ran with the flag still false.
    EXPECT_EQ(harness.keyboardShortcutUpdates(), 2u);
}

TEST(BVAvailabilityProvider, UpdateWithoutTheViewModelChangesNothing) {
    ProviderHarness harness;
    auto provider = harness.start();
    // Drops the view model while the provider lives on, the case in which the provider finds its
    // reference to it empty.
    harness.viewModel.reset();
    harness.setAvailability(unavailable({Reason::shortOfStorage}));

    provider->update();
    EXPECT_EQ(harness.lines(),
              (std::vector<std::string>{
                  "update(_:) #settings #BVS Availability: updating availability...",
                  "update(_:) #BVS Availability: preference view model should not be nil"}));
    // The update gives up before it queues any work, so running the queue afterwards cannot change
    // the provider either.
    EXPECT_EQ(harness.testPlatform.dispatch().describePending(), "");
    harness.run();
    // The new availability would have led to another state; the old values remain because no
    // evaluation took place.
    EXPECT_EQ(provider->state(), State::available());
    EXPECT_TRUE(provider->bvEnabled());
}

TEST(BVAvailabilityProvider, TheNetworkNotificationRunsAnUpdate) {
    ProviderHarness harness;
    auto provider = harness.start();
    ASSERT_TRUE(provider->networkAvailable());

    // The test never calls update() itself: the notification alone must cause the evaluation that
    // picks up the new network value.
    harness.device().network().setNetworkAvailable(false);
    harness.run();
    EXPECT_FALSE(provider->networkAvailable());
    EXPECT_EQ(harness.count("init(with:) #BVS Availability: network availability updated"), 1u);
    EXPECT_EQ(harness.count("update(_:) #settings #BVS Availability: updating availability..."),
              1u);

    // Once the provider is gone only the line remains.
    std::weak_ptr<BVAvailabilityProvider> weak = provider;
    // Both strong references, the local one and the harness's, have to go before the provider can
    // be destroyed.
    provider.reset();
    harness.provider.reset();
    ASSERT_TRUE(weak.expired());
    harness.testPlatform.log().clear();
    // The observer outlives the provider without keeping it alive. It still logs the notification,
    // but with no provider left there is no update line.
    harness.device().network().setNetworkAvailable(true);
    harness.run();
    EXPECT_EQ(
        harness.lines(),
        (std::vector<std::string>{"init(with:) #BVS Availability: network availability updated"}));
}

TEST(BVAvailabilityProvider, TheMonitorAppliesEveryChangeUntilTheSequenceEnds) {
    ProviderHarness harness;
    auto provider = harness.start();
    bool ended = false;
    // The callback is how the test learns that the sequence of changes has ended.
    provider->monitorBVSAvailabilityChanges([&] { ended = true; });
    harness.run();

    // No update() follows: from here on each new availability reaches the provider through the
    // monitored sequence.
    harness.setAvailability(restricted({RestrictedReason::assetIsNotReady}));
    harness.run();
    EXPECT_EQ(provider->state(), State::restricted(RestrictedReason::assetIsNotReady));
    harness.setAvailability(unavailable({Reason::accessNotGranted}));
    harness.run();
    EXPECT_EQ(provider->state(), State::notYetQueued());
    // Applying changes does not end the monitoring; only the end of the sequence does.
    EXPECT_FALSE(ended);

    // Ends the changes of the one use case that the provider listens to, after which the callback
    // must have run.
    harness.device().modelAvailability().endChanges(
        platform::services::ModelUseCase::settingsLumora.id);
    harness.run();
    EXPECT_TRUE(ended);
    EXPECT_EQ(harness.count(
                  "monitorBVSAvailabilityChanges() #BVS Availability: monitoring BVS availability "
                  "changes"),
              1u);
    EXPECT_EQ(
        harness.count("monitorBVSAvailabilityChanges() #BVS Availability: received updated bvs "
                      "availability: restricted([assetIsNotReady])"),
        1u);
    EXPECT_EQ(harness.count("received updated bvs availability: unavailable([accessNotGranted])"),
              1u);
}

// Only deviceNotCapable and regionIneligible make a device ineligible here, and one of them is
// enough even beside a reason that does not, as in the second case. Reasons the user can get past,
// restrictions and a status of unknown kind leave it eligible.
TEST(BVAvailabilityProvider, DeviceEligibility) {
    struct Case {
        Status availability;
        bool eligible;
    };
    TestPlatform test;
    for (const auto& [availability, eligible] : std::vector<Case>{
             {unavailable({Reason::deviceNotCapable}), false},
             {unavailable({Reason::regionIneligible, Reason::notOptedIn}), false},
             {unavailable({Reason::notOptedIn, Reason::accessNotGranted}), true},
             {restricted({RestrictedReason::policyLimited}), true},
             {Status::available(), true},
             {Status::other("future"), true},
         }) {
        // The function is static and reads the device's current availability on each call, so one
        // platform serves every case.
        test.device().modelAvailability().setAvailability(
            platform::services::ModelUseCase::settingsLumora.id, availability);
        EXPECT_EQ(BVAvailabilityProvider::deviceEligibleForBV(), eligible)
            << availability.description();
    }
    auto lines = test.log().messages();
    // An ineligible device logs its reasons, an eligible one logs true with the availability. The
    // first and last lines belong to the first and last cases, so changing the order of the table
    // breaks these checks.
    EXPECT_EQ(lines.front(),
              "deviceEligibleForBV #BVS Availability: deviceEligibleForBV unavailable reasons: "
              "[deviceNotCapable]");
    EXPECT_EQ(lines.back(),
              "deviceEligibleForBV #BVS Availability: deviceEligibleForBV true: other(future)");
}

// The flow shows only for a signed-up user who has not engaged with the follow-up and whose
// reasons include notOptedIn without a blocking one. Each failing row breaks one of these
// conditions: accessNotGranted or unknown added, notOptedIn absent, nothing unavailable, or no
// sign-up.
TEST(BVAvailabilityProvider, EnrollmentFlow) {
    struct Case {
        const char* name;
        bool signedUp;
        bool engaged;
        Status availability;
        bool expected;
    };
    ProviderHarness harness;
    auto provider = harness.start();
    auto& availability = harness.device().modelAvailability();
    for (const auto& c : std::vector<Case>{
             {"notOptedInAlone", true, false, unavailable({Reason::notOptedIn}), true},
             {"accessNotGrantedNeverEnrolls", true, false,
              unavailable({Reason::notOptedIn, Reason::accessNotGranted}), false},
             {"unknownBlocks", true, false, unavailable({Reason::notOptedIn, Reason::unknown}),
              false},
             {"noNotOptedIn", true, false, unavailable({Reason::assetIsNotReady}), false},
             {"available", true, false, Status::available(), false},
             {"notSignedUp", false, false, unavailable({Reason::notOptedIn}), false},
         }) {
        provider->setBvSignedUp(c.signedUp);
        harness.device().cloudFeatures().setHasEngaged(c.engaged);
        harness.setAvailability(c.availability);
        EXPECT_EQ(provider->shouldShowEnrollmentFlow(), c.expected) << c.name;
    }

    // With the follow-up engaged the availability is not asked.
    provider->setBvSignedUp(true);
    harness.device().cloudFeatures().setHasEngaged(true);
    harness.setAvailability(unavailable({Reason::notOptedIn}));
    // An unchanged call count proves that the engaged follow-up ends the check early, rather than
    // the answer merely coming out false.
    auto asked = availability.currentCalls();
    EXPECT_FALSE(provider->shouldShowEnrollmentFlow());
    EXPECT_EQ(availability.currentCalls(), asked);
    // Counted over the whole test. The notSignedUp row and the engaged call have the same single
    // reason as the first row, so a count of one shows that neither of them got as far as reading
    // the reasons.
    EXPECT_EQ(harness.count(
                  "shouldShowEnrollmentFlow #BVS Availability: unavailable reasons: [notOptedIn]"),
              1u);
}

// A value restricts only when it is managed and a real boolean. The text "true" and the number 1
// do not count even when forced, a user's own true is ignored, and a forced false wins over it.
TEST(BVAvailabilityProvider, OnlyAForcedBooleanRestrictsTheFeature) {
    using platform::plist::Value;
    struct Case {
        const char* name;
        std::optional<Value> managed;
        std::optional<Value> user;
        bool restricted;
    };
    const std::string domain = "com.ostrel.applicationaccess";
    const std::string key = "_isLumoraRestricted";
    for (const auto& c : std::vector<Case>{
             {"forcedTrue", Value(true), std::nullopt, true},
             {"forcedFalse", Value(false), Value(true), false},
             {"setButNotForced", std::nullopt, Value(true), false},
             {"forcedText", Value("true"), std::nullopt, false},
             {"forcedNumber", Value(1), std::nullopt, false},
             {"absent", std::nullopt, std::nullopt, false},
         }) {
        // A new harness for each case keeps one case's preference values out of the next.
        ProviderHarness harness;
        auto provider = harness.start();
        auto domains = harness.device().preferenceDomains();
        domains->setManagedValue(key, c.managed, domain);
        domains->setValue(key, c.user, domain);
        // The count is taken after the values are set, so the difference of one below belongs to
        // the query alone: each query synchronizes the domain once before it answers.
        int synchronized = domains->synchronizeCount();
        EXPECT_EQ(provider->isLumoraRestricted(), c.restricted) << c.name;
        EXPECT_EQ(domains->synchronizeCount(), synchronized + 1) << c.name;
    }
}

}  // namespace
}  // namespace elvo::testing
