/*
 * Exercises the opt-in toggle of the availability provider and what follows from changing it.
 * Switching on opts the platform in at once, sends an analytics code and queues a status update to
 * the model availability service. Switching off only raises an alert, and the opt-out happens when
 * didConfirmOutout() is called, while cancelOptout() restores the toggle. The last tests cover
 * timing: updates sent while an earlier one is unanswered, and evaluations that read the opt-in
 * before the user changed it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimServiceError.h"
#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

std::vector<std::int64_t> codesSent(ProviderHarness& harness) {
    return harness.codesSent();
}

// Shared setup for the toggle tests. Each test gets its own harness, so codes, status updates and
// log lines do not carry over from one test to another.
class OptIn : public ::testing::Test {
  protected:
    // A provider on an available device; the platform opted in as given.
    std::shared_ptr<BVAvailabilityProvider> start(bool optedIn) {
        // Has to precede the start, where the provider takes its toggle value from the platform's
        // opt-in.
        cloud().setOptedIn(optedIn);
        auto provider = harness.start();
        // Cleared after the start, so that a true seen later comes from the test's own action.
        cloud().setHasEngaged(false);
        return provider;
    }
    platform::sim::SimCloudFeatures& cloud() { return harness.device().cloudFeatures(); }
    // Runs the harness before reading, because updates reach the service asynchronously. Calling
    // this therefore also moves pending work forward.
    std::vector<bool> statusUpdates() {
        harness.run();
        return harness.device().modelAvailability().receivedOptInUpdates();
    }

    ProviderHarness harness;
};

// Setting true over true still marks the feature as engaged, but the platform is already opted in,
// so there is no code and no status update.
TEST_F(OptIn, TheSameValueRunsTheReactionWithoutTellingObservers) {
    auto provider = start(true);
    ASSERT_EQ(provider->bvOptedInToggleValue(), true);
    EXPECT_EQ(harness.announcements([&] { provider->setBvOptedInToggleValue(true); }), 0u);
    EXPECT_TRUE(cloud().hasEngaged());
    EXPECT_TRUE(codesSent(harness).empty());
    EXPECT_TRUE(statusUpdates().empty());
}

TEST_F(OptIn, SwitchingOnOptsInOnce) {
    auto provider = start(false);
    ASSERT_EQ(provider->bvOptedInToggleValue(), false);
    provider->setBvOptedInToggleValue(true);
    // True without a run in between: the local opt-in does not wait for the service.
    EXPECT_TRUE(cloud().isOptedIn());
    EXPECT_TRUE(cloud().hasEngaged());
    EXPECT_FALSE(provider->showOptOutAlert());
    EXPECT_EQ(codesSent(harness), (std::vector<std::int64_t>{11}));
    EXPECT_EQ(statusUpdates(), (std::vector<bool>{true}));
    EXPECT_EQ(harness.count("_bvOptedInToggleValue Set BVS opt-in status: true"), 1u);
}

TEST_F(OptIn, SwitchingOffOnlyAsksForConfirmation) {
    auto provider = start(true);
    provider->setBvOptedInToggleValue(false);
    EXPECT_TRUE(provider->showOptOutAlert());
    // The toggle is off while the platform is still opted in; the two stay apart until the user
    // confirms or cancels.
    EXPECT_TRUE(cloud().isOptedIn());
    EXPECT_TRUE(codesSent(harness).empty());
    EXPECT_TRUE(statusUpdates().empty());
}

// With nothing to opt out of, off asks no question, and an absent value is neither a yes nor a no.
TEST_F(OptIn, OffWhileNotOptedInAndAbsentDoNothing) {
    auto provider = start(false);
    provider->setBvOptedInToggleValue(false);
    provider->setBvOptedInToggleValue(std::nullopt);
    EXPECT_FALSE(provider->showOptOutAlert());
    EXPECT_FALSE(cloud().isOptedIn());
    EXPECT_FALSE(cloud().hasEngaged());
    EXPECT_TRUE(codesSent(harness).empty());
    EXPECT_TRUE(statusUpdates().empty());
}

TEST_F(OptIn, ConfirmingTheOptOut) {
    auto provider = start(true);
    provider->setBvOptedInToggleValue(false);
    // The alert's flag is already down when the confirmation arrives, so confirming must not
    // depend on it.
    provider->setShowOptOutAlert(false);  // the confirmation closes
    provider->didConfirmOutout();
    EXPECT_FALSE(cloud().isOptedIn());
    EXPECT_EQ(provider->bvOptedInToggleValue(), false);
    EXPECT_FALSE(provider->showOptOutAlert());
    // Opting out sends 10, where opting in sends 11.
    EXPECT_EQ(codesSent(harness), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(statusUpdates(), (std::vector<bool>{false}));
    EXPECT_EQ(harness.lines().front(), "didConfirmOutout() #BVS Availability: opted out");
    EXPECT_EQ(harness.count("didConfirmOutout() Set BVS opt-in status: false"), 1u);
}

// No code or update is expected, since the platform never left the opted-in state. The engaged
// mark, cleared by start(), is set again just as when the toggle is set to true.
TEST_F(OptIn, CancellingTheOptOutPutsTheToggleBack) {
    auto provider = start(true);
    provider->setBvOptedInToggleValue(false);
    provider->cancelOptout();
    EXPECT_EQ(provider->bvOptedInToggleValue(), true);
    EXPECT_TRUE(cloud().isOptedIn());
    EXPECT_TRUE(cloud().hasEngaged());
    EXPECT_TRUE(codesSent(harness).empty());
    EXPECT_TRUE(statusUpdates().empty());
    EXPECT_EQ(harness.count("cancelOptout() #BVS Availability: opt out cancelled"), 1u);
}

TEST_F(OptIn, AFailedStatusUpdateIsLoggedAndKeepsTheLocalOptIn) {
    auto provider = start(false);
    // Stays in force for both updates below, the opt-in and the opt-out.
    harness.device().modelAvailability().setOptInUpdateError(
        platform::sim::simulatedError("offline"));
    provider->setBvOptedInToggleValue(true);
    harness.run();
    EXPECT_TRUE(cloud().isOptedIn());
    provider->setBvOptedInToggleValue(false);
    provider->didConfirmOutout();
    harness.run();
    EXPECT_FALSE(cloud().isOptedIn());
    EXPECT_EQ(harness.count("_bvOptedInToggleValue Error setting BVS opt-in status: offline"), 1u);
    EXPECT_EQ(harness.count("didConfirmOutout() Error setting BVS opt-out status: offline"), 1u);
    // The service records an update on receipt, so both appear here although each was answered
    // with an error.
    EXPECT_EQ(statusUpdates(), (std::vector<bool>{true, false}));
}

TEST_F(OptIn, StatusUpdatesReachTheServiceInTheOrderTheUserMadeThem) {
    auto provider = start(false);
    auto& service = harness.device().modelAvailability();
    // Keeps the service's answers back, so the opt-in is still unanswered when the opt-out is
    // confirmed.
    service.holdOptInUpdates(true);

    provider->setBvOptedInToggleValue(true);
    provider->setBvOptedInToggleValue(false);
    provider->didConfirmOutout();
    harness.run();
    // The opt-out waits for the opt-in's answer.
    EXPECT_EQ(service.receivedOptInUpdates(), (std::vector<bool>{true}));

    service.completeHeldOptInUpdate();
    harness.run();
    EXPECT_EQ(service.receivedOptInUpdates(), (std::vector<bool>{true, false}));
    // The second update is held as well and needs its own completion before its status line can be
    // logged.
    service.completeHeldOptInUpdate();
    harness.run();
    EXPECT_EQ(service.optInStatus(), false);
    // The searched text stops before the value, so it matches the opt-in's "true" line and the
    // opt-out's "false" line, one each.
    EXPECT_EQ(harness.count("Set BVS opt-in status: "), 2u);
}

TEST_F(OptIn, AStaleEvaluationDoesNotUndoAConfirmedOptOut) {
    auto provider = start(true);
    provider->update();  // reads the opt-in now, applies it on a later main-queue turn
    provider->setBvOptedInToggleValue(false);
    provider->setShowOptOutAlert(false);
    provider->didConfirmOutout();
    harness.run();

    EXPECT_FALSE(cloud().isOptedIn());
    EXPECT_EQ(provider->bvOptedInToggleValue(), false);
    EXPECT_FALSE(provider->showOptOutAlert());
    // Had the stale true been applied to the toggle, its reaction would have opted in again and
    // added an 11 after the 10.
    EXPECT_EQ(codesSent(harness), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(statusUpdates(), (std::vector<bool>{false}));
}

// The mirror case: the evaluation read false before the user switched on. Applied late, that false
// would look like the user switching off and would raise the alert.
TEST_F(OptIn, AStaleEvaluationDoesNotAskToConfirmAnOptOutNobodyMade) {
    auto provider = start(false);
    provider->update();
    provider->setBvOptedInToggleValue(true);
    harness.run();

    EXPECT_TRUE(cloud().isOptedIn());
    EXPECT_EQ(provider->bvOptedInToggleValue(), true);
    EXPECT_FALSE(provider->showOptOutAlert());
    EXPECT_EQ(codesSent(harness), (std::vector<std::int64_t>{11}));
}

}  // namespace
}  // namespace elvo::testing
