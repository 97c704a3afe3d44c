#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/services/AssistantNotifications.h"
#include "platform/sim/SimDevice.h"
#include "tests/concurrency/ConcurrentWriters.h"

namespace {

using platform::services::NotificationName;

// The pane's object graph over the default device, with a real main loop and background pool.
class RealThreads {
  public:
    RealThreads() : platform_(loop_, pool_, loop_), scope_(platform_) {
        device_ =
            platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath("default"))
                .device;
        device_->install(platform_);
        coordinator_ = elvo::PreferencesCoordinator::create();
        store_ = elvo::PreferencesStore::create();
        store_->preferencesCoordinator = coordinator_;
        model_ = elvo::PreferencesViewModel::create(store_, coordinator_);
    }

    // Runs the main loop until `done` holds or `seconds` have passed.
    template <class Done>
    bool runUntil(Done done, int seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            loop_->runFor(0.001);
        }
        return done();
    }

    platform::sim::SimDevice& device() { return *device_; }
    elvo::PreferencesViewModel& model() { return *model_; }

  private:
    std::shared_ptr<platform::dispatch::RunLoop> loop_ =
        std::make_shared<platform::dispatch::RunLoop>();
    std::shared_ptr<platform::dispatch::ThreadPool> pool_ =
        std::make_shared<platform::dispatch::ThreadPool>(4);
    platform::Platform platform_;
    platform::PlatformScope scope_;
    std::shared_ptr<platform::sim::SimDevice> device_;
    std::shared_ptr<elvo::PreferencesCoordinator> coordinator_;
    std::shared_ptr<elvo::PreferencesStore> store_;
    std::shared_ptr<elvo::PreferencesViewModel> model_;
};

TEST(PreferencesViewModelConcurrencyTest, ChangesAnnouncedOnOtherThreadsReachTheModelOnTheMain) {
    RealThreads world;
    auto& model = world.model();
    world.device().notifier().setDelivery(platform::sim::SimNotifier::Delivery::onBackgroundThread);
    std::atomic<int> offMain = 0;
    auto watching = model.objectWillChange.connect([&] {
        if (!platform::mainQueue().isCurrent()) {
            ++offMain;
        }
    });
    int syncs = 0;
    auto counting = model.selectedLanguageCode.publisher().sink([&](const auto&) { ++syncs; });
    syncs = 0;

    constexpr int kThreads = 3;
    constexpr int kPostsPerThread = 20;
    elvo::testing::writeFromThreads(kThreads, kPostsPerThread, [&](int t, int i) {
        if (t == 0) {
            world.device().assistantPreferences().setDictationEnabled(i % 2 == 0);
        } else {
            world.device().localCenter()->post(NotificationName::kxPreferencesDidChange);
        }
    });

    // Each refresh syncs twice.
    EXPECT_TRUE(world.runUntil([&] { return syncs >= 2 * kThreads * kPostsPerThread; }));
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(model.dictationEnabled.get(),
              world.device().assistantPreferences().isDictationEnabled());
}

// A storm of outside writes, each announced from a thread of its own: every change reaches the
// view model on the main thread, and the model ends with the value the device holds last.
TEST(PreferencesViewModelConcurrencyTest, AStormOfTenThousandPostsFromEightThreads) {
    RealThreads world;
    auto& model = world.model();
    world.device().notifier().setDelivery(platform::sim::SimNotifier::Delivery::onBackgroundThread);
    std::atomic<int> offMain = 0;
    auto watching = model.objectWillChange.connect([&] {
        if (!platform::mainQueue().isCurrent()) {
            ++offMain;
        }
    });
    std::atomic<int> syncs = 0;
    auto counting = model.selectedLanguageCode.publisher().sink([&](const auto&) { ++syncs; });
    syncs = 0;

    constexpr int kThreads = 8;
    constexpr int kPostsPerThread = 1250;
    elvo::testing::writeFromThreads(kThreads, kPostsPerThread, [&](int t, int i) {
        world.device().assistantPreferences().setDictationEnabled((t + i) % 2 == 0);
    });

    // Each refresh syncs twice; ten thousand of them take a while under the sanitizers.
    EXPECT_TRUE(world.runUntil([&] { return syncs >= 2 * kThreads * kPostsPerThread; }, 240));
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(model.dictationEnabled.get(),
              world.device().assistantPreferences().isDictationEnabled());
}

// The multi-user check runs on the pool while the main thread changes the picked pair in place;
// the check works on the code it was started for, so the two never share the pair.
TEST(PreferencesViewModelConcurrencyTest, TheMultiUserCheckRunsBesideEditsOfThePickedPair) {
    RealThreads world;
    auto& model = world.model();
    world.device().assistantSettings().setMultiUserVoiceIdentification(true);

    for (int round = 0; round < 10; ++round) {
        model.selectedLanguageCode.set(elvo::UIState<std::string>::make("en-US", "es-ES"));
        auto pair = model.selectedLanguageCode.get();
        int edits = 0;
        EXPECT_TRUE(world.runUntil([&] {
            pair->setUserPresentedValue(++edits % 2 == 0 ? "es-ES" : "de-DE");
            return model.showLanguageAlert.get();
        }));
        EXPECT_EQ(model.confirmLanguageChangeWillDisableTunebayMultiUser.get(), true);
        model.cancelLanguageChange();
        EXPECT_EQ(pair->userPresentedValue(), "en-US");
    }
    EXPECT_EQ(world.device().assistantPreferences().languageCode(), "en-US");
}

}  // namespace
