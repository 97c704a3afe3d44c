// One log line with a tag set already in the cache, from one thread and from eight at once. The
// log system has one sink that counts into the writing thread's own counter, so threads share
// nothing the benchmark adds; the figure is CPU time per line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"

namespace {

using elvo::Log;

thread_local std::uint64_t linesOnThisThread = 0;

struct BenchPlatform {
    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch =
        std::make_shared<platform::dispatch::ManualDispatch>();
    platform::Platform platform{dispatch, dispatch, dispatch};
    platform::PlatformScope scope{platform};

    BenchPlatform() {
        platform.logSystem().addSink([](const platform::log::Entry&) { ++linesOnThisThread; });
    }
};

BenchPlatform& benchPlatform() {
    static BenchPlatform instance;
    return instance;
}

void LogLineWithCachedTags(benchmark::State& state) {
    benchPlatform();
    Log::info(Log::LogType::settings, "warmUp()");
    const auto linesBefore = linesOnThisThread;
    for (auto _ : state) {
        Log::info(Log::LogType::settings, "updateKeyboardShortcuts()",
                  "#HotKey: updating keyboard shortcuts, qze enabled: true");
    }
    if (linesOnThisThread - linesBefore != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("a line did not reach the sink");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LogLineWithCachedTags)->Threads(1)->Threads(8);

}  // namespace
