// How re-rendering grows with the tree: a synthetic form of sections of ten nodes each (about
// 500 and 5,000 nodes), re-evaluated whole after each change to the model it observes. The
// change shows in the first section's header; the rest is the same content built again, as in a
// sync that republishes equal values. The second variant also prints the outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/HostedPane.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Views.h"

namespace {

namespace ui = platform::ui;

struct Model : platform::observation::ObservableObject {
    platform::observation::Published<int> revision{*this, 0};
    platform::observation::Published<bool> flag{*this, false};
    platform::observation::Published<int> choice{*this, 1};
};

// Per section: the section, its header text, a toggle with its label, a picker with its label
// and three options, and a note: ten nodes.
struct SyntheticForm {
    std::shared_ptr<Model> model;
    int sections = 0;
    ui::Node body() const {
        std::vector<ui::Node> content;
        content.reserve(static_cast<std::size_t>(sections));
        for (int i = 0; i < sections; ++i) {
            auto index = std::to_string(i);
            auto header =
                i == 0 ? "Revision " + std::to_string(model->revision.get()) : "Section " + index;
            content.push_back(ui::Section(
                ui::Text(header),
                {ui::Toggle(ui::Text("Switch " + index), ui::bind(model, &Model::flag))
                     .accessibilityIdentifier("switch-" + index),
                 ui::Picker(
                     ui::Text("Choice " + index), ui::bind(model, &Model::choice),
                     {ui::Text("One").tag(1), ui::Text("Two").tag(2), ui::Text("Three").tag(3)}),
                 ui::Text("Note " + index)
                     .font(ui::Font::subheadline())
                     .foregroundStyle(ui::Color::secondary())}));
        }
        return ui::Form(content).formStyle(ui::FormStyle::grouped).observing(model);
    }
};

void TreeReRender(benchmark::State& state, bool printOutline) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<Model>();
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
