// The pane's start-up as a person waits for it: the settings host starts the extension through
// its entry (the whole object graph), selects the pane and shows it, so the root view with the
// main form renders for the first time; then the main queue and the background work run until
// idle. The default profile; each host is released before the next starts.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/DefaultDevicePlatform.h"
#include "extension/ElvoPreferenceExtension.h"

namespace {

void PaneStart(benchmark::State& state) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = sim->dispatch;
    for (auto _ : state) {
        auto launch = elvo::ElvoPreferenceExtension::main();
        launch.host->select();
        dispatch->runUntilIdle();
        if (!launch.host->pane()) {
            state.SkipWithError("the pane shows no view");
            return;
        }
        state.PauseTiming();
        launch.host.reset();
        dispatch->runUntilIdle();
        state.ResumeTiming();
    }
}

BENCHMARK(PaneStart)->Unit(benchmark::kMicrosecond);

}  // namespace
