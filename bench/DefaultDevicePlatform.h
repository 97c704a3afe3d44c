#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/sim/SimDevice.h"

namespace elvo::bench {

// The simulated device of the default profile over a manual main queue, current for the
// benchmark's lifetime. The log system has no sink, so lines are formatted and dropped.
class DefaultDevicePlatform {
  public:
    // Nothing, after skipping the benchmark with the reason, when the profile does not load.
    static std::unique_ptr<DefaultDevicePlatform> load(benchmark::State& state) {
        std::unique_ptr<DefaultDevicePlatform> loaded(new DefaultDevicePlatform());
        auto profile =
            platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath("default"));
        if (!profile.device) {
            state.SkipWithError(profile.error.c_str());
            return nullptr;
        }
        loaded->device = std::move(profile.device);
        loaded->device->install(loaded->platform);
        return loaded;
    }

    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch =
        std::make_shared<platform::dispatch::ManualDispatch>();
    platform::Platform platform{dispatch, dispatch, dispatch};
    std::shared_ptr<platform::sim::SimDevice> device;

  private:
    DefaultDevicePlatform() = default;
    platform::PlatformScope scope_{platform};
};

}  // namespace elvo::bench
