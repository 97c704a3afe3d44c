// The pane's start-up as a person waits for it: the extension entry builds the object graph, the
// settings host launches it and selects the pane, the main queue and the background work run
// until idle, and the pane's view is rendered for the first time (with the outline the host
// prints, in the second variant). The same device serves every iteration; each host is released,
// untimed, before the next is launched.
#include <benchmark/benchmark.h>

#include "bench/DefaultDevicePlatform.h"
#include "bench/HostedPane.h"
#include "bench/NodeCount.h"
#include "platform/ui/TextRenderer.h"

namespace {

using elvo::bench::HostedPane;

// One start-up, on its own so that an instruction-count profile can collect exactly it
// (valgrind --tool=callgrind --toggle-collect='*startOnce<true>*'); the warm-up is the other one.
template <bool measured>
[[gnu::noipa]] std::unique_ptr<HostedPane> startOnce(benchmark::State& state,
                                                     platform::dispatch::ManualDispatch& dispatch,
                                                     bool printOutline) {
    auto pane = HostedPane::open(state, dispatch);
    if (pane && printOutline) {
        benchmark::DoNotOptimize(platform::ui::renderText(*pane->runtime().root()));
    }
    return pane;
}

void PaneStartUp(benchmark::State& state, bool printOutline) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = *sim->dispatch;
    // The first start-up in the process fills what later ones find cached (the locale's data,
    // names, tag texts); it is not measured.
    startOnce<false>(state, dispatch, printOutline).reset();
    dispatch.runUntilIdle();
    std::size_t nodes = 0;
    bool rootView = false;
    for (auto _ : state) {
        auto pane = startOnce<true>(state, dispatch, printOutline);
        if (!pane) {
            return;
        }
        state.PauseTiming();
        nodes = elvo::bench::countNodes(*pane->runtime().root());
        rootView = pane->showsRootView();
        pane.reset();
        dispatch.runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["rootView"] = rootView ? 1 : 0;
}

BENCHMARK_CAPTURE(PaneStartUp, render, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PaneStartUp, renderAndOutline, true)->Unit(benchmark::kMicrosecond);

}  // namespace
