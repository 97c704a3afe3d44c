// Rendering the screen to text: the outline the host prints after every command and that
// golden tests compare, for a tree of 500 nodes (a form of 50 sections of ten nodes, the size
// of a long pane), and the full path of a re-render of that tree followed by its outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/ManualDispatch.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Views.h"

namespace {

namespace ui = platform::ui;

struct Model : platform::observation::ObservableObject {
    platform::observation::Published<bool> flag{*this, false};
    platform::observation::Published<int> choice{*this, 1};
};

// 1 form + 50 x (section, header text, toggle, its label, picker, its label, 3 options, text)
// + 50 footers... counted exactly below.
struct LongPane {
    std::shared_ptr<Model> model;
    ui::Node body() const {
        std::vector<ui::Node> sections;
        for (int i = 0; i < 50; ++i) {
            auto index = std::to_string(i);
            sections.push_back(ui::Section(
                ui::Text("Section " + index),
                {ui::Toggle(ui::Text("Switch " + index), ui::bind(model, &Model::flag))
                     .accessibilityIdentifier("switch-" + index),
                 ui::Picker(
                     ui::Text("Choice " + index), ui::bind(model, &Model::choice),
                     {ui::Text("One").tag(1), ui::Text("Two").tag(2), ui::Text("Three").tag(3)}),
                 ui::Text("Note " + index)
                     .font(ui::Font::subheadline())
                     .foregroundStyle(ui::Color::secondary())}));
        }
        return ui::Form(sections).formStyle(ui::FormStyle::grouped).observing(model);
    }
};

std::size_t countNodes(const ui::Element& element) {
    std::size_t count = ui::isTransparent(element.kind()) ? 0 : 1;
    for (const auto& [role, slot] : element.slots()) {
        count += countNodes(*slot);
    }
    for (const auto& child : element.children()) {
        count += countNodes(*child);
    }
    return count;
}

void BM_RenderTreeToText(benchmark::State& state) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<Model>();
    auto runtime = ui::Runtime::mount(LongPane{model}, {}, dispatch);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::renderText(*runtime->root()));
    }
    state.counters["nodes"] = static_cast<double>(countNodes(*runtime->root()));
}
BENCHMARK(BM_RenderTreeToText);

void BM_ReRenderAndPrint(benchmark::State& state) {
    platform::dispatch::ManualDispatch dispatch;
    auto model = std::make_shared<Model>();
    auto runtime = ui::Runtime::mount(LongPane{model}, {}, dispatch);
    bool flag = false;
    for (auto _ : state) {
        model->flag.set(flag = !flag);
        dispatch.runUntilIdle();
        benchmark::DoNotOptimize(ui::renderText(*runtime->root()));
    }
    state.counters["nodes"] = static_cast<double>(countNodes(*runtime->root()));
}
BENCHMARK(BM_ReRenderAndPrint);

}  // namespace
