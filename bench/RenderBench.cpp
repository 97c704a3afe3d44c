// Rendering the screen to text: the outline the host prints after every command and that
// golden tests compare, for a tree of 500 nodes (a form of 50 sections of ten nodes, the size
// of a long pane), and the full path of a re-render of that tree followed by its outline.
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

void BM_RenderTreeToText(benchmark::State& state) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<SyntheticModel>();
    auto runtime = ui::Runtime::mount(SyntheticForm{model, 50}, {}, dispatch);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::renderText(*runtime->root()));
    }
    state.counters["nodes"] = static_cast<double>(elvo::bench::countNodes(*runtime->root()));
}
BENCHMARK(BM_RenderTreeToText);

void BM_ReRenderAndPrint(benchmark::State& state) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<SyntheticModel>();
    auto runtime = ui::Runtime::mount(SyntheticForm{model, 50}, {}, dispatch);
    bool flag = false;
    for (auto _ : state) {
        model->flag.set(flag = !flag);
        dispatch.runUntilIdle();
        benchmark::DoNotOptimize(ui::renderText(*runtime->root()));
    }
    state.counters["nodes"] = static_cast<double>(elvo::bench::countNodes(*runtime->root()));
}
BENCHMARK(BM_ReRenderAndPrint);

}  // namespace
