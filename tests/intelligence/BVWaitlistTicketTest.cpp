/*
 * Checks how the provider brings the stored sign-up flag into line with the ticket status that the
 * cloud service reports, and what the flag does to the state. With accessNotGranted an evaluation
 * asks for the ticket; the answer goes to didFetchTicketStatus(), which may write the flag in the
 * preferences store and evaluate again. The table covers the possible answers and a failing
 * service. The other tests cover a provider or view model that is gone, and joining the waitlist,
 * which writes the flag without waiting for a ticket.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimServiceError.h"
#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

using platform::services::FeatureTicketStatus;

struct TicketRow {
    const char* name;
    // The flag before the provider exists. Together with flagAfter it tells whether the answer
    // corrected the store.
    bool storeSignedUp;
    FeatureTicketStatus ticket;
    // When true the service reports an error, and the ticket value above must have no effect.
    bool failing;
    bool flagAfter;
    std::size_t ticketFetches;
    // Equals ticketFetches in these rows, because an evaluation makes one request. A value of 2
    // means the first answer changed the flag; 1 means it did not.
    std::size_t evaluations;
    State state;
    // The expected log lines about the ticket, complete and in order.
    std::vector<std::string> ticketLines;
};

// Makes GoogleTest print the row's name in failure messages.
void PrintTo(const TicketRow& row, std::ostream* out) {
    *out << row.name;
}

class WaitlistTicket : public ::testing::TestWithParam<TicketRow> {};

// The platform keeps reporting accessNotGranted: every evaluation refreshes the ticket, and only
// an answer that corrects the flag leads to another evaluation, so the loop ends.
TEST_P(WaitlistTicket, KeepsTheSignUpFlagInStep) {
    const TicketRow& row = GetParam();
    ProviderHarness harness(
        profileWith({{"status", "unavailable"}, {"reasons", {"accessNotGranted"}}}));
    auto& cloud = harness.device().cloudFeatures();
    // Ticket and error are set before the provider is created, so the first request already meets
    // them.
    cloud.setTicketStatus("cloud.llm", row.ticket);
    if (row.failing) {
        cloud.setTicketError(platform::sim::simulatedError("The network is offline."));
    }
    // The same store object that the provider reaches through the view model, so the test sees the
    // provider's writes directly.
    auto store = harness.viewModel->preferencesStore;
    store->setUserSignedUpForBV(row.storeSignedUp);

    // start() is not used here because it clears the log, and the first evaluation's lines are
    // part of what is counted.
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();

    EXPECT_EQ(store->userSignedUpForBV(), row.flagAfter);
    EXPECT_EQ(cloud.ticketStatusRequests(), row.ticketFetches);
    EXPECT_EQ(harness.count("update(_:) #settings #BVS Availability: updating availability..."),
              row.evaluations);
    EXPECT_EQ(provider->state(), row.state);
    std::vector<std::string> ticketLines;
    for (const auto& line : harness.lines()) {
        // Leaving out the first letter matches both "TicketStatus" and "ticketStatus". The
        // expected lines are caught through the method name at their start.
        if (line.find("icketStatus") != std::string::npos) {
            ticketLines.push_back(line);
        }
    }
    EXPECT_EQ(ticketLines, row.ticketLines);
}

const std::string kFetched = "refreshTicketStatus() #BVS Availability: fetched ticket status ";

// Traced for the first row: the flag is false, so the first evaluation does not count the user as
// signed up; the ticket says enqueued, the flag becomes true and a second evaluation runs. Its
// answer agrees with the flag and nothing follows, which gives two fetches, two evaluations and
// the state enqueued. An active or unknown ticket leaves the flag alone and ends after one round.
// In the error row the ticket is notYetQueued, yet the flag stays true because the answer never
// arrives.
INSTANTIATE_TEST_SUITE_P(
    Answers, WaitlistTicket,
    ::testing::Values(
        TicketRow{"enqueuedCorrectsAFalseFlag",
                  false,
                  FeatureTicketStatus::enqueued,
                  false,
                  true,
                  2,
                  2,
                  State::enqueued(),
                  {kFetched + "enqueued",
                   "didFetchTicketStatus(_:) #BVS Availability: updating signup with ticket "
                   "status: false -> true",
                   kFetched + "enqueued"}},
        TicketRow{"notYetQueuedCorrectsATrueFlag",
                  true,
                  FeatureTicketStatus::notYetQueued,
                  false,
                  false,
                  2,
                  2,
                  State::notYetQueued(),
                  {kFetched + "notYetQueued",
                   "didFetchTicketStatus(_:) #BVS Availability: updating signup with ticket "
                   "status: true -> false",
                   kFetched + "notYetQueued"}},
        TicketRow{"enqueuedAgreesWithATrueFlag",
                  true,
                  FeatureTicketStatus::enqueued,
                  false,
                  true,
                  1,
                  1,
                  State::enqueued(),
                  {kFetched + "enqueued"}},
        TicketRow{"activeIsLeftToThePlatform",
                  false,
                  FeatureTicketStatus::active,
                  false,
                  false,
                  1,
                  1,
                  State::notYetQueued(),
                  {kFetched + "active",
                   "refreshTicketStatus() #BVS Availability: ticket is active, let BVS handle"}},
        TicketRow{"unknownStatus",
                  false,
                  FeatureTicketStatus{7},
                  false,
                  false,
                  1,
                  1,
                  State::notYetQueued(),
                  {kFetched + "FeatureTicketStatus(rawValue: 7)",
                   "refreshTicketStatus() #BVS Availability: unknown ticket status"}},
        TicketRow{"serviceError",
                  true,
                  FeatureTicketStatus::notYetQueued,
                  true,
                  true,
                  1,
                  1,
                  State::enqueued(),
                  {"fetchTicketStatus() #BVS Availability: error fetching ticket status The "
                   "network is offline."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The request outlives the provider. Its answer is still received and logged, but it must not
// reach didFetchTicketStatus() or change the stored flag.
TEST(WaitlistTicket, AnAnswerForAProviderThatIsGoneIsDropped) {
    ProviderHarness harness(
        profileWith({{"status", "unavailable"}, {"reasons", {"accessNotGranted"}}}));
    harness.device().cloudFeatures().setTicketStatus("cloud.llm", FeatureTicketStatus::enqueued);
    // The returned shared pointer is dropped at the end of this statement, while the request is
    // answered only in run().
    BVAvailabilityProvider::create(harness.viewModel);  // released before the answer comes
    harness.run();
    EXPECT_EQ(harness.device().cloudFeatures().ticketStatusRequests(), 1u);
    EXPECT_EQ(harness.count(kFetched + "enqueued"), 1u);
    EXPECT_EQ(harness.count("didFetchTicketStatus(_:)"), 0u);
    EXPECT_FALSE(harness.viewModel->preferencesStore->userSignedUpForBV());
}

// An active ticket returns before the view model is needed, so nothing is logged. An enqueued one
// needs the store behind it, and ends with a log line instead of a write.
TEST(WaitlistTicket, AnAnswerWithoutTheViewModel) {
    ProviderHarness harness;
    auto provider = harness.start();
    // The provider must not keep the view model alive, or the second call below would still find
    // it.
    harness.viewModel.reset();
    provider->didFetchTicketStatus(FeatureTicketStatus::active);
    EXPECT_TRUE(harness.lines().empty());
    provider->didFetchTicketStatus(FeatureTicketStatus::enqueued);
    EXPECT_EQ(harness.lines(),
              (std::vector<std::string>{
                  "didFetchTicketStatus(_:) #BVS Availability: invalid preference view model"}));
}

TEST(WaitlistTicket, JoiningRecordsTheSignUpAndEvaluates) {
    ProviderHarness harness(
        profileWith({{"status", "unavailable"}, {"reasons", {"accessNotGranted"}}}));
    // An active ticket never corrects the flag, so the later change to enqueued can only come from
    // didJoinWaitlist().
    harness.device().cloudFeatures().setTicketStatus("cloud.llm", FeatureTicketStatus::active);
    auto store = harness.viewModel->preferencesStore;
    auto provider = harness.start();
    ASSERT_EQ(provider->state(), State::notYetQueued());

    provider->didJoinWaitlist();
    // Checked before run(): both the write and the start of the evaluation happen within the call
    // itself.
    EXPECT_TRUE(store->userSignedUpForBV());
    EXPECT_EQ(harness.count("update(_:) #settings #BVS Availability: updating availability..."),
              1u);
    harness.run();
    EXPECT_EQ(provider->state(), State::enqueued());

    // The local store pointer keeps the store alive, so it can still show that a join without a
    // view model writes nothing.
    harness.viewModel.reset();
    store->setUserSignedUpForBV(false);
    harness.testPlatform.log().clear();
    provider->didJoinWaitlist();
    EXPECT_FALSE(store->userSignedUpForBV());
    EXPECT_EQ(
        harness.count("update(_:) #BVS Availability: preference view model should not be nil"), 1u);
}

}  // namespace
}  // namespace elvo::testing
