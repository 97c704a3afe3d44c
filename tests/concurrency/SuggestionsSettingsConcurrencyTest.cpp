#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/services/SuggestionsDomain.h"
#include "platform/sim/SimDevice.h"
#include "suggestions/SuggestionsSettingsViewModel.h"

namespace {

namespace suggestions = platform::services::suggestions;

// Other processes announce changes from their own threads while the sheet reads the list on the
// main thread: every reload runs there, one per announcement.
TEST(SuggestionsSettingsConcurrencyTest, ReloadsFromAnyThreadRunOnTheMainThread) {
    auto loop = std::make_shared<platform::dispatch::RunLoop>();
    auto pool = std::make_shared<platform::dispatch::ThreadPool>(2);
    platform::Platform platform(loop, pool, loop);
    platform::PlatformScope scope(platform);
    auto device =
        platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath("default")).device;
    ASSERT_TRUE(device);
    device->install(platform);

    auto model = elvo::SuggestionsSettingsViewModel::create();
    const auto listed = model->appSettings->size();
    int reloads = 0;
    int offMain = 0;
    auto subscription = model->objectWillChange.connect([&] {
        ++reloads;
        if (!loop->isCurrent()) {
            ++offMain;
        }
    });

    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 20;
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kPostsPerThread; ++i) {
                if (t == 0) {
                    device->searchReceivers().setReceivers(
                        device->searchReceivers().receivers()
                            ? *device->searchReceivers().receivers()
                            : platform::plist::Dictionary{});
                } else {
                    device->distributedCenter()->post(suggestions::settingsChangedNotification);
                }
            }
        });
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (reloads < kThreads * kPostsPerThread && std::chrono::steady_clock::now() < deadline) {
        // The sheet reads the list between reloads.
        EXPECT_EQ(model->appSettings->size(), listed);
        loop->runFor(0.01);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    loop->runFor(0.01);
    EXPECT_EQ(reloads, kThreads * kPostsPerThread);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(model->appSettings->size(), listed);
}

}  // namespace
