#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/Platform.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/sim/SimDevice.h"

namespace elvo::testing {

// The default device on real threads: a run loop on the test's thread as the main queue and a
// pool of four threads for background work, with the pane's view model.
class RealThreads : public ::testing::Test {
  protected:
    RealThreads()
        : loop(std::make_shared<platform::dispatch::RunLoop>()),
          pool(std::make_shared<platform::dispatch::ThreadPool>(4)),
          platform(loop, pool, loop),
          scope(platform),
          device(
              platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath("default"))
                  .device) {
        device->install(platform);
        loop->adoptCurrentThread();
        coordinator = PreferencesCoordinator::create();
        viewModel = PreferencesViewModel::create(PreferencesStore::create(), coordinator);
    }

    // Runs the main loop until `done` holds; false after five seconds.
    template <class Done>
    bool runUntil(Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            loop->runFor(0.01);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<platform::dispatch::RunLoop> loop;
    std::shared_ptr<platform::dispatch::ThreadPool> pool;
    platform::Platform platform;
    platform::PlatformScope scope;
    std::shared_ptr<platform::sim::SimDevice> device;
    std::shared_ptr<PreferencesCoordinator> coordinator;
    std::shared_ptr<PreferencesViewModel> viewModel;
};

}  // namespace elvo::testing
