#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ElvoUIModuleManagerBridge.h"
#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/log/LogSystem.h"
#include "platform/sim/SimDevice.h"

namespace elvo::testing {

// A fresh simulated platform for one test: a manual main queue and background executor on a
// virtual clock, a simulated device and a capture of every log line. It is the current platform
// for its lifetime.
//
// The test's thread owns the main queue, so code the test calls directly counts as on the main
// queue, as the pane's code does when the host calls it; a test that tells "ran on the main
// queue" from "ran on the test thread" calls dispatch().releaseOwnerThread(). A drain that runs
// more than the dispatch's task budget fails the test with the last tasks and stops. The platform
// carries its own module-manager bridge, so a second test platform starts its own modules.
class TestPlatform {
  public:
    // The default profile.
    TestPlatform();
    // The default profile with `overrides` merged over it (a JSON merge patch).
    explicit TestPlatform(const nlohmann::json& overrides);
    // A named profile of resources/profiles/.
    static std::unique_ptr<TestPlatform> withProfile(const std::string& profileName);

    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    platform::Platform& platform() { return *platform_; }
    platform::dispatch::ManualDispatch& dispatch() { return *dispatch_; }
    platform::sim::SimDevice& device() { return *device_; }
    const std::shared_ptr<platform::sim::SimDevice>& devicePointer() { return device_; }
    platform::log::LogCapture& log() { return *log_; }

    std::size_t runUntilIdle() { return dispatch_->runUntilIdle(); }
    std::size_t advance(double seconds) { return dispatch_->advance(seconds); }

    static nlohmann::json defaultProfile();

  private:
    explicit TestPlatform(std::shared_ptr<platform::sim::SimDevice> device);

    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<platform::PlatformScope> scope_;
    std::shared_ptr<platform::sim::SimDevice> device_;
    // Made before the capture: its init line belongs to no test.
    std::shared_ptr<elvo::ElvoUIModuleManagerBridge> bridge_;
    std::unique_ptr<platform::log::LogCapture> log_;
};

}  // namespace elvo::testing
