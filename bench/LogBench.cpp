// A log line with a tag set already in the cache, from one thread and from eight at once, into a
// platform whose log system has one cheap sink.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"

namespace {

using elvo::Log;

struct BenchPlatform {
    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch =
        std::make_shared<platform::dispatch::ManualDispatch>();
    platform::Platform platform{dispatch, dispatch, dispatch};
    platform::PlatformScope scope{platform};
    std::atomic<std::uint64_t> lines{0};

    BenchPlatform() {
        platform.logSystem().addSink(
            [this](const platform::log::Entry&) { lines.fetch_add(1, std::memory_order_relaxed); });
    }
};

BenchPlatform& benchPlatform() {
    static BenchPlatform instance;
    return instance;
}

void LogLineWithCachedTags(benchmark::State& state) {
    benchPlatform();
    Log::info(Log::LogType::settings, "warmUp()");
    for (auto _ : state) {
        Log::info(Log::LogType::settings, "updateKeyboardShortcuts()",
                  "#HotKey: updating keyboard shortcuts, qze enabled: true");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LogLineWithCachedTags)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
