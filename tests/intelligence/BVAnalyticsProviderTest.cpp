/*
 * Checks the analytics events that BVAnalyticsProvider sends: the action number, the eligibility
 * bits and the moment the payload is built. A sender is created over an availability snapshot,
 * sendAction hands the service a payload builder, and the builder runs only when the queue does.
 * For that reason the tests run the queue before they look at events. The last test shows that a
 * sender keeps the availability it was created with.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "intelligence/BVAnalyticsProvider.h"
#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

using platform::plist::Value;

struct EstRow {
    const char* name;
    Status snapshot;
    std::uint64_t est;
};

// GoogleTest finds this overload by argument type and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const EstRow& row, std::ostream* out) {
    *out << row.name;
}

class EligibilityBits : public ::testing::TestWithParam<EstRow> {};

TEST_P(EligibilityBits, ComeFromTheSnapshotsUnavailableReasons) {
    TestPlatform test;
    auto analytics = BVAnalyticsProvider::create(
        std::make_shared<ModelAvailabilitySnapshot>(GetParam().snapshot));
    // The result says that the event will be recorded; the event itself appears only after the
    // queue has run.
    EXPECT_TRUE(analytics->sendAction(BVAnalyticsAction::optedIn));
    test.runUntilIdle();

    auto events = test.device().analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "com.ostrel.settings.intelligence.interactions");
    ASSERT_TRUE(events[0].payload);
    EXPECT_EQ(*events[0].payload, (platform::plist::Dictionary{{"act", Value(std::int64_t{11})},
                                                               {"est", Value(GetParam().est)}}));
    // Pins the integer kinds as well: the action is signed and the eligibility bits are unsigned.
    EXPECT_TRUE(events[0].payload->at("act").int64().has_value());
    EXPECT_TRUE(std::holds_alternative<std::uint64_t>(events[0].payload->at("est").storage()));
}

// The bits are combined with or. Together with the later tests the rows fix the values:
// deviceNotCapable gives 1, so 9 leaves 8 for the management reason; either language reason gives
// 4, and both together still give 4; unknown gives 16, so 18 leaves 2 for region and locale, the
// same bit as country location. Reasons without a bit, and any status other than unavailable, give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, EligibilityBits,
    ::testing::Values(
        EstRow{"deviceAndManagement",
               unavailable({Reason::deviceNotCapable, Reason::mdmAndParentalControl}), 9},
        EstRow{"twoLanguagesShareABit",
               unavailable({Reason::selectedLanguageIneligible,
                            Reason::selectedElvoLanguageIneligible}),
               4},
        EstRow{"regionLocaleAndUnknown",
               unavailable({Reason::regionIneligible, Reason::localeIneligible, Reason::unknown}),
               18},
        EstRow{"countryLocation", unavailable({Reason::countryLocationIneligible}), 2},
        EstRow{"accessNotGrantedSetsNothing", unavailable({Reason::accessNotGranted}), 0},
        EstRow{"notOptedInSetsNothing", unavailable({Reason::notOptedIn}), 0},
        EstRow{"available", Status::available(), 0},
        EstRow{"restricted", restricted({RestrictedReason::shortOfStorage}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Raw values must survive the round trip, and gaps such as 6 are refused just like values out of
// range. "est" names a data key, while "act", the other payload entry, does not.
TEST(BVAnalyticsAction, AcceptsOnlyTheValidRawValues) {
    for (std::int64_t raw : {0, 1, 5, 7, 9, 12, 13}) {
        auto action = BVAnalyticsAction::fromRawValue(raw);
        ASSERT_TRUE(action) << raw;
        EXPECT_EQ(action->rawValue(), raw);
        EXPECT_EQ(action->dataKeys(),
                  (std::vector{BVAnalyticsAction::DataKey::eligibilityStatusKey}));
    }
    for (std::int64_t raw : {6, 14, -1, 64}) {
        EXPECT_FALSE(BVAnalyticsAction::fromRawValue(raw)) << raw;
    }
    EXPECT_EQ(BVAnalyticsAction::dataKey("est"), BVAnalyticsAction::DataKey::eligibilityStatusKey);
    EXPECT_FALSE(BVAnalyticsAction::dataKey("act"));
}

// Counts how often the payload reads the snapshot.
class CountingSnapshot : public BVAvailabilityProviderProtocol {
  public:
    std::set<Reason> unavailableReasons() const override {
        ++reads;
        return {Reason::deviceNotCapable};
    }
    // Mutable because the counted method is const.
    mutable std::atomic<int> reads{0};
};

TEST(BVAnalyticsProvider, BuildsThePayloadOnlyWhenTheServiceRecordsTheEvent) {
    TestPlatform test;
    auto snapshot = std::make_shared<CountingSnapshot>();
    auto analytics = BVAnalyticsProvider::create(snapshot);

    // With recording off the call returns false and the builder is never run, so the snapshot is
    // not read even after the queue is drained.
    test.device().analytics().setRecords(false);
    EXPECT_FALSE(analytics->sendAction(BVAnalyticsAction::optedOut));
    test.runUntilIdle();
    EXPECT_EQ(snapshot->reads, 0);
    EXPECT_TRUE(test.device().analytics().events().empty());

    test.device().analytics().setRecords(true);
    EXPECT_TRUE(analytics->sendAction(BVAnalyticsAction::optedOut));
    EXPECT_EQ(snapshot->reads, 0);  // not before the service asks
    test.runUntilIdle();
    EXPECT_EQ(snapshot->reads, 1);
}

// The only strong reference held by the test ends with the inner block. The sender then lives on
// through the pending builder and is released once the queue has run it.
TEST(BVAnalyticsProvider, TheBuilderKeepsTheSenderAlive) {
    TestPlatform test;
    std::weak_ptr<BVAnalyticsProvider> weak;
    {
        auto analytics = BVAnalyticsProvider::create(
            std::make_shared<ModelAvailabilitySnapshot>(unavailable({Reason::unknown})));
        weak = analytics;
        analytics->sendAction(BVAnalyticsAction::waitlistDeclined);
    }
    EXPECT_FALSE(weak.expired());
    test.runUntilIdle();
    EXPECT_TRUE(weak.expired());
    auto events = test.device().analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload->at("est").uint64(), 16u);
}

// Runs the queue first, since events are built there. With no event it returns all bits set, a
// value no test expects, so a missing event fails the comparison instead of reading the back of an
// empty list.
std::uint64_t estOfLastEvent(ProviderHarness& harness) {
    harness.run();
    auto events = harness.device().analytics().events();
    return events.empty() ? ~0ull : *events.back().payload->at("est").uint64();
}

TEST(BVAnalyticsProvider, TheProvidersSenderKeepsTheAvailabilityOfItsStart) {
    ProviderHarness harness(profileWith({{"status", "unavailable"}, {"reasons", {"notOptedIn"}}}));
    auto provider = harness.start();
    harness.setAvailability(
        unavailable({Reason::selectedLanguageIneligible, Reason::deviceNotCapable}));

    // The sender still reports 0, from the notOptedIn it started with, although the device now has
    // two reasons that carry bits. A sender created at this point, without a snapshot passed in,
    // reads the current availability and reports 4 + 1 = 5.
    provider->analyticsProvider()->sendAction(BVAnalyticsAction::optedIn);
    EXPECT_EQ(estOfLastEvent(harness), 0u);
    // The onboarding sheet's sender is made when the sheet shows.
    BVAnalyticsProvider::create()->sendAction(BVAnalyticsAction::onboardingSheetShown);
    EXPECT_EQ(estOfLastEvent(harness), 5u);
}

}  // namespace
}  // namespace elvo::testing
