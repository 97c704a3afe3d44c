#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/services/ModelUseCase.h"
#include "tests/support/TestPlatform.h"

namespace elvo {
inline void PrintTo(const BVEligibilityUIState& state, std::ostream* out) {
    *out << state.description();
}
}  // namespace elvo

namespace elvo::testing {

using Status = platform::services::ModelAvailabilityStatus;
using Reason = platform::services::ModelUnavailableReason;
using RestrictedReason = platform::services::ModelRestrictedReason;
using State = BVEligibilityUIState;

inline Status unavailable(std::set<Reason> reasons) {
    return Status::unavailable({std::move(reasons)});
}
inline Status restricted(std::set<RestrictedReason> reasons) {
    return Status::restricted({std::move(reasons)});
}

// A simulated device with a provider over a view model. The device starts from the default
// profile with `overrides` merged over it.
class ProviderHarness {
  public:
    explicit ProviderHarness(const nlohmann::json& overrides = nlohmann::json::object())
        : testPlatform(overrides) {}

    // Makes the provider, runs its first evaluation to the end and forgets the log so far.
    // The view model holds the provider weakly, as the extension entry sets it up.
    std::shared_ptr<BVAvailabilityProvider> start() {
        provider = BVAvailabilityProvider::create(viewModel);
        viewModel->bvAvailabilityProvider = provider;
        testPlatform.runUntilIdle();
        testPlatform.log().clear();
        return provider;
    }

    platform::sim::SimDevice& device() { return testPlatform.device(); }
    void run() { testPlatform.runUntilIdle(); }
    void setAvailability(const Status& status) {
        device().modelAvailability().setAvailability(
            platform::services::ModelUseCase::settingsLumora.id, status);
    }
    std::vector<std::string> lines() { return testPlatform.log().messages(); }
    std::size_t count(const std::string& text) {
        auto all = lines();
        return std::count_if(all.begin(), all.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    // How often the view model has recomputed its keyboard-shortcut menu since the log was
    // cleared.
    std::size_t keyboardShortcutUpdates() { return count("#HotKey: updating keyboard shortcuts"); }
    // The interaction codes the analytics service has collected, in order.
    std::vector<std::int64_t> codesSent() {
        run();
        std::vector<std::int64_t> codes;
        for (const auto& event : device().analytics().events()) {
            codes.push_back(*event.payload->at("act").int64());
        }
        return codes;
    }
    std::size_t announcements(const std::function<void()>& action) {
        std::size_t told = 0;
        auto subscription = provider->objectWillChange.connect([&] { ++told; });
        action();
        return told;
    }

    TestPlatform testPlatform;
    // The view model holds its coordinator weakly.
    std::shared_ptr<PreferencesCoordinator> coordinator = PreferencesCoordinator::create();
    std::shared_ptr<PreferencesViewModel> viewModel =
        PreferencesViewModel::create(PreferencesStore::create(), coordinator);
    std::shared_ptr<BVAvailabilityProvider> provider;
};

// A profile patch for the settings use case's availability and the cloud features.
inline nlohmann::json profileWith(nlohmann::json settingsStatus,
                                  nlohmann::json cloudFeatures = {}) {
    nlohmann::json patch;
    patch["modelAvailability"]["useCases"][platform::services::ModelUseCase::settingsLumora.id] =
        std::move(settingsStatus);
    if (!cloudFeatures.is_null()) {
        patch["cloudFeatures"] = std::move(cloudFeatures);
    }
    return patch;
}

}  // namespace elvo::testing
