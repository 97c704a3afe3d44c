// One assignment to a published property with a hook and one subscriber.
#include <benchmark/benchmark.h>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"

namespace {

using platform::observation::ObservableObject;
using platform::observation::Published;

void PublishedAssignmentWithHookAndSubscriber(benchmark::State& state) {
    ObservableObject owner;
    Published<int> property(owner, 0);
    int hookRuns = 0;
    // Wider than the values it adds, because it holds their running sum: after 100,000 assignments
    // that is 5,000,050,000, too large for 32 bits.
    long long received = 0;
    property.setHook([&] { ++hookRuns; });
    auto subscription = property.publisher().sink([&](const int& value) { received += value; });
    // Incremented before each use, so the property, which starts at 0, receives 1, 2, 3 and so on
    // and is never assigned the value it already holds.
    int next = 0;
    for (auto _ : state) {
        property.set(++next);
        benchmark::DoNotOptimize(received);
    }
    benchmark::DoNotOptimize(hookRuns);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PublishedAssignmentWithHookAndSubscriber);

}  // namespace
