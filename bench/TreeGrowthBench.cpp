// How re-rendering grows with the tree: a synthetic form of sections of ten nodes each (about
// 500 and 5,000 nodes), re-evaluated whole after each change to the model it observes. The
// change shows in the first section's header; the rest is the same content built again, as in a
// sync that republishes equal values. The second variant also prints the outline.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/NodeCount.h"
#include "bench/SyntheticForm.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"

namespace {

namespace ui = platform::ui;

using elvo::bench::SyntheticForm;
using elvo::bench::SyntheticModel;

void TreeReRender(benchmark::State& state, bool printOutline) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<SyntheticModel>();
    auto runtime =
        ui::Runtime::mount(SyntheticForm{model, static_cast<int>(state.range(0))}, {}, dispatch);
    int revision = 0;
    for (auto _ : state) {
        model->revision.set(++revision);
        dispatch.runUntilIdle();
        if (printOutline) {
            benchmark::DoNotOptimize(ui::renderText(*runtime->root()));
        }
    }
    state.counters["nodes"] = static_cast<double>(elvo::bench::countNodes(*runtime->root()));
    if (runtime->renderCount() != static_cast<std::size_t>(state.iterations()) + 1) {
        state.SkipWithError("a change did not re-render the form once");
    }
}

BENCHMARK_CAPTURE(TreeReRender, render, false)->Arg(50)->Arg(500);
BENCHMARK_CAPTURE(TreeReRender, renderAndOutline, true)->Arg(50)->Arg(500);

}  // namespace
