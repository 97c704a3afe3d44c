// The extension's object graph alone, without the host or a view (PaneStartUp measures the
// whole start-up): the coordinator with the module manager, the store's first refresh and its
// eleven observers, the view model's construction and sync, on an eligible device the provider
// with its first evaluation, the client; then the main queue and the background work run until
// idle. The same device serves every iteration; each extension is released before the next.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/DefaultDevicePlatform.h"
#include "extension/ElvoPreferenceExtension.h"
#include "platform/services/ModelUseCase.h"

namespace {

using platform::services::ModelAvailabilityStatus;
using platform::services::ModelUnavailableReason;

void ExtensionObjectGraph(benchmark::State& state, bool eligible) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = sim->dispatch;
    if (!eligible) {
        sim->device->modelAvailability().setAvailability(
            platform::services::ModelUseCase::settingsLumora.id,
            ModelAvailabilityStatus::unavailable({{ModelUnavailableReason::deviceNotCapable}}));
    }
    for (auto _ : state) {
        std::optional<elvo::ElvoPreferenceExtension> extension;
        extension.emplace();
        dispatch->runUntilIdle();
        if (static_cast<bool>(extension->bvAvailabilityProvider) != eligible) {
            state.SkipWithError("the eligibility decision differs from the device's");
            return;
        }
        state.PauseTiming();
        extension.reset();
        dispatch->runUntilIdle();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(ExtensionObjectGraph, eligible, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ExtensionObjectGraph, ineligible, false)->Unit(benchmark::kMicrosecond);

}  // namespace
