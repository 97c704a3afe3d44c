// The availability provider on real threads: evaluations from the background pool and from
// notifications posted on other threads, while the main loop applies them and the user toggles.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "intelligence/BVAvailabilityProvider.h"
#include "platform/services/AssistantConnection.h"
#include "platform/services/ModelUseCase.h"
#include "tests/concurrency/RealThreads.h"

namespace elvo::testing {
namespace {

using platform::services::ModelAvailabilityStatus;
using platform::services::ModelUnavailableReason;

// Four threads change the availability, post notifications and request updates while the main loop
// applies results and the toggle flips. The states in between depend on timing and are not
// checked; what counts is that the provider settles on the last value.
TEST_F(RealThreads, EvaluationsFromEveryThreadSettleOnTheLastAvailability) {
    auto provider = BVAvailabilityProvider::create(viewModel);
    const auto& useCase = platform::services::ModelUseCase::settingsLumora.id;

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                device->modelAvailability().setAvailability(
                    useCase, i % 2 ? ModelAvailabilityStatus::available()
                                   : ModelAvailabilityStatus::unavailable(
                                         {{ModelUnavailableReason::accessNotGranted}}));
                device->localCenter()->post(
                    platform::services::AssistantConnection::assistantNetworkAvailabilityDidChange);
                provider->update();
                viewModel->preferencesStore->setUserSignedUpForBV(t % 2 == 0);
            }
        });
    }
    // Runs the loop in short slices on the test's own thread, so that results are applied while
    // the workers are still producing new ones.
    for (int i = 0; i < 50; ++i) {
        loop->runFor(0.001);
        provider->setBvOptedInToggleValue(i % 3 != 0);
    }
    for (auto& thread : threads) {
        thread.join();
    }

    // Set after the joins, so no worker can overwrite it. Not being opted in still counts as
    // eligible with access granted, unlike the accessNotGranted reason used above.
    device->modelAvailability().setAvailability(
        useCase, ModelAvailabilityStatus::unavailable({{ModelUnavailableReason::notOptedIn}}));
    EXPECT_TRUE(runUntil([&] {
        provider->update();  // later evaluations read the last availability
        return provider->state() == BVEligibilityUIState::available() && provider->accessGranted();
    }));
}

TEST_F(RealThreads, TheServiceEndsOnTheUsersLastOptInChoice) {
    device->cloudFeatures().setOptedIn(false);
    auto provider = BVAvailabilityProvider::create(viewModel);
    // Waits for the first evaluation to fill in the toggle, so that the choices below start from a
    // known value.
    ASSERT_TRUE(runUntil([&] { return provider->bvOptedInToggleValue().has_value(); }));

    for (int i = 0; i < 40; ++i) {
        provider->setBvOptedInToggleValue(true);
        provider->setBvOptedInToggleValue(false);
        // Closes the alert and confirms the opt-out, as a user would after switching the toggle
        // off.
        provider->setShowOptOutAlert(false);
        provider->didConfirmOutout();
    }
    provider->setBvOptedInToggleValue(true);
    auto& service = device->modelAvailability();
    // Each of the 40 rounds sends one true and one false, and the final choice adds one more: 40 *
    // 2 + 1 = 81.
    EXPECT_TRUE(runUntil([&] { return service.receivedOptInUpdates().size() == 81; }));
    auto received = service.receivedOptInUpdates();
    // The updates must arrive in the order they were made, so even positions hold true and odd
    // ones false; position 80 is the final true.
    for (std::size_t i = 0; i < received.size(); ++i) {
        EXPECT_EQ(received[i], i % 2 == 0) << i;
    }
    EXPECT_TRUE(runUntil([&] { return service.optInStatus() == true; }));
}

}  // namespace
}  // namespace elvo::testing
