// One notification-driven refresh of the pane as the settings host shows it: another process's
// write is announced, the store refreshes and tells the view model twice, each call syncs every
// published property (with the hooks and the log sinks they set off), the main queue runs until
// idle and the mounted view re-renders what observes the view model (then, in the second variant,
// the host prints the outline). Info lines are enabled and formatted; the log system has no sink.
#include <benchmark/benchmark.h>

#include "bench/DefaultDevicePlatform.h"
#include "bench/HostedPane.h"
#include "bench/NodeCount.h"
#include "platform/services/AssistantNotifications.h"
#include "platform/ui/TextRenderer.h"

namespace {

using elvo::bench::HostedPane;

// One iteration, on its own so that an instruction-count profile can collect exactly it
// (valgrind --tool=callgrind --toggle-collect='*refreshOnce<true>*'); the warm-up is the other one.
template <bool measured>
[[gnu::noipa]] void refreshOnce(platform::foundation::NotificationCenter& center,
                                platform::dispatch::ManualDispatch& dispatch,
                                const platform::ui::Runtime& runtime, bool printOutline) {
    center.post(platform::services::NotificationName::kxPreferencesDidChange);
    dispatch.runUntilIdle();
    if (printOutline) {
        benchmark::DoNotOptimize(platform::ui::renderText(*runtime.root()));
    }
}

void PaneRefresh(benchmark::State& state, bool printOutline) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = *sim->dispatch;
    auto pane = HostedPane::open(state, dispatch);
    if (!pane) {
        return;
    }
    auto& runtime = pane->runtime();
    const auto& center = sim->device->localCenter();
    // The first refresh fills what later ones find cached (names, tag texts).
    refreshOnce<false>(*center, dispatch, runtime, printOutline);
    std::int64_t syncs = 0;
    auto counting = pane->client().preferencesViewModel()->selectedLanguageCode.publisher().sink(
        [&](const auto&) { ++syncs; });
    syncs = 0;
    const auto rendersBefore = runtime.renderCount();
    for (auto _ : state) {
        refreshOnce<true>(*center, dispatch, runtime, printOutline);
    }
    const auto iterations = static_cast<std::int64_t>(state.iterations());
    state.counters["nodes"] = static_cast<double>(elvo::bench::countNodes(*runtime.root()));
    state.counters["rootView"] = pane->showsRootView() ? 1 : 0;
    if (syncs != 2 * iterations) {
        state.SkipWithError("a refresh did not sync twice");
    } else if (runtime.renderCount() - rendersBefore != static_cast<std::size_t>(iterations)) {
        state.SkipWithError("a refresh did not re-render the pane once");
    }
}

BENCHMARK_CAPTURE(PaneRefresh, render, false);
BENCHMARK_CAPTURE(PaneRefresh, renderAndOutline, true);

}  // namespace
