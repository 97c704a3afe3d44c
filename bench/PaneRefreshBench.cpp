// One notification-driven refresh of the whole pane on the default profile: another process
// announces a change of the assistant's preferences, the store refreshes and tells the view
// model, which syncs twice, and the root view re-renders the full main form once; the main queue
// runs until idle.
#include <benchmark/benchmark.h>

#include "bench/DefaultDevicePlatform.h"
#include "extension/ElvoPreferenceExtension.h"
#include "platform/services/AssistantNotifications.h"

namespace {

void PaneRefresh(benchmark::State& state) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = sim->dispatch;
    auto launch = elvo::ElvoPreferenceExtension::main();
    launch.host->select();
    dispatch->runUntilIdle();
    const auto& pane = launch.host->pane();
    if (!pane) {
        state.SkipWithError("the pane shows no view");
        return;
    }
    const auto& center = sim->device->localCenter();
    auto rendersBefore = pane->renderCount();
    for (auto _ : state) {
        center->post(platform::services::NotificationName::kxPreferencesDidChange);
        dispatch->runUntilIdle();
    }
    auto renders = pane->renderCount() - rendersBefore;
    if (renders != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("each refresh re-renders the pane once");
    }
}

BENCHMARK(PaneRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
