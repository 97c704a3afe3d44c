// Opening the per-app suggestion sheet with many installed candidate apps, all named by the
// search index's receivers: the list model's build (an app lookup, a display name and an icon
// per candidate, then the collation sort by name) alone, and with the sheet's first render, its
// initial selection and the re-render that follows it. Names mix letter case and digit runs
// ("ledger 7", "Ledger 10"), in an order unrelated to the sorted one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/ui/Runtime.h"
#include "suggestions/SuggestionsSettingsView.h"
#include "suggestions/SuggestionsSettingsViewModel.h"
#include "tests/support/TestPlatform.h"

namespace {

using Json = nlohmann::json;

Json candidates(std::int64_t count) {
    static const std::vector<std::string> words = {"Ledger", "atlas",  "Quill",  "nimbus", "Orbit",
                                                   "pixel",  "Harbor", "tundra", "Vector"};
    Json installed = Json::array();
    Json receivers = Json::object();
    for (std::int64_t i = 0; i < count; ++i) {
        // A multiplicative walk, so identifier order and name order disagree.
        auto n = (i * 7919) % count;
        auto bundleId = "com.example.app" + std::to_string(i);
        auto name = words[static_cast<std::size_t>(n) % words.size()] + " " + std::to_string(n);
        installed.push_back({{"bundleId", bundleId},
                             {"path", "/Applications/" + name + ".app"},
                             {"displayName", name},
                             {"icon", name + " icon"}});
        receivers[bundleId] = 1;
    }
    return {{"applications", {{"installed", installed}, {"searchReceivers", receivers}}}};
}

void BM_SuggestionsModelBuild(benchmark::State& state) {
    elvo::testing::TestPlatform test(candidates(state.range(0)));
    for (auto _ : state) {
        auto model = elvo::SuggestionsSettingsViewModel::create();
        benchmark::DoNotOptimize(model->appSettings->size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SuggestionsModelBuild)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_SuggestionsSheetOpen(benchmark::State& state) {
    elvo::testing::TestPlatform test(candidates(state.range(0)));
    auto coordinator = elvo::PreferencesCoordinator::create();
    auto store = elvo::PreferencesStore::create();
    auto model = elvo::PreferencesViewModel::create(store, coordinator);
    test.runUntilIdle();
    for (auto _ : state) {
        auto runtime = platform::ui::Runtime::mount(elvo::SuggestionsSettingsView{model}, {},
                                                    test.platform().mainQueue());
        test.runUntilIdle();
        benchmark::DoNotOptimize(runtime->renderCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SuggestionsSheetOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
