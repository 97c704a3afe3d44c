/*
 * Builds a simulated device from a profile and installs it on a platform whose queues and clock
 * the test drives by hand. Both public construction routes end in the private constructor, which
 * does the wiring. A profile that cannot be loaded throws before any of that starts.
 */
#include "tests/support/TestPlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace elvo::testing {

namespace {

std::shared_ptr<platform::sim::SimDevice> mustLoad(platform::sim::SimDevice::LoadResult result) {
    if (!result.device) {
        throw std::runtime_error(result.error);
    }
    return result.device;
}

}  // namespace

nlohmann::json TestPlatform::defaultProfile() {
    std::ifstream in(platform::sim::SimDevice::profilePath("default"));
    // With exceptions off, a bad parse gives a discarded value; a file that did not open reads as
    // empty and ends there too.
    auto json = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        throw std::runtime_error("the default profile is not valid JSON");
    }
    return json;
}

TestPlatform::TestPlatform() : TestPlatform(nlohmann::json::object()) {}

TestPlatform::TestPlatform(const nlohmann::json& overrides)
    : TestPlatform([&] {
          auto profile = defaultProfile();
          // In a merge patch, null removes a key, nested objects merge and arrays are replaced
          // whole.
          profile.merge_patch(overrides);
          return mustLoad(platform::sim::SimDevice::fromJson(profile, "default.json"));
      }()) {}

std::unique_ptr<TestPlatform> TestPlatform::withProfile(const std::string& profileName) {
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<TestPlatform>(new TestPlatform(mustLoad(
        platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath(profileName)))));
}

// Members initialise in declaration order, so the platform exists before the scope and log capture
// that use it, and is destroyed after them.
TestPlatform::TestPlatform(std::shared_ptr<platform::sim::SimDevice> device)
    : dispatch_(std::make_shared<platform::dispatch::ManualDispatch>()),
      platform_(std::make_unique<platform::Platform>(dispatch_, dispatch_, dispatch_)),
      scope_(std::make_unique<platform::PlatformScope>(*platform_)),
      device_(std::move(device)),
      bridge_(std::make_shared<elvo::ElvoUIModuleManagerBridge>()),
      log_(std::make_unique<platform::log::LogCapture>(platform_->logSystem())) {
    device_->install(*platform_);
    platform_->provide(bridge_);
    dispatch_->adoptCurrentThread();
    dispatch_->onBudgetExceeded([](const std::string& report) { ADD_FAILURE() << report; });
}

}  // namespace elvo::testing
