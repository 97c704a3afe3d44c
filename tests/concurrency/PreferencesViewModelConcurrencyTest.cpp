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

// The device announces its writes from background threads; the view model's announcements that
// arrive off the main thread and its language syncs are counted.
struct ModelWatch {
    explicit ModelWatch(RealThreads& world)
        : watching(world.model().objectWillChange.connect([this] {
              if (!platform::mainQueue().isCurrent()) {
                  ++offMain;
              }
          })),
          counting(world.model().selectedLanguageCode.publisher().sink(
              [this](const auto&) { ++syncs; })) {
        world.device().notifier().setDelivery(
            platform::sim::SimNotifier::Delivery::onBackgroundThread);
        syncs = 0;
    }

    std::atomic<int> offMain = 0;
    std::atomic<int> syncs = 0;
    platform::observation::Subscription watching;
    platform::observation::Subscription counting;
};

// Runs `write(thread, i)` from many threads at once; then every change must reach the view model
// on the main thread within `seconds`, each refresh syncing twice, and the model must end with the
// dictation switch the device holds last.
template <class Write>
void expectEveryChangeOnTheMain(int threads, int perThread, int seconds, Write write) {
    RealThreads world;
    ModelWatch watch(world);
    elvo::testing::writeFromThreads(threads, perThread,
                                    [&](int t, int i) { write(world.device(), t, i); });
    EXPECT_TRUE(world.runUntil([&] { return watch.syncs >= 2 * threads * perThread; }, seconds));
    EXPECT_EQ(watch.offMain.load(), 0);
    EXPECT_EQ(world.model().dictationEnabled.get(),
              world.device().assistantPreferences().isDictationEnabled());
}

TEST(PreferencesViewModelConcurrencyTest, ChangesAnnouncedOnOtherThreadsReachTheModelOnTheMain) {
    expectEveryChangeOnTheMain(3, 20, 20, [](platform::sim::SimDevice& device, int t, int i) {
        if (t == 0) {
            device.assistantPreferences().setDictationEnabled(i % 2 == 0);
        } else {
            device.localCenter()->post(NotificationName::kxPreferencesDidChange);
        }
    });
}

// A storm of outside writes, each announced from a thread of its own; ten thousand refreshes take
// a while under the sanitizers.
TEST(PreferencesViewModelConcurrencyTest, AStormOfTenThousandPostsFromEightThreads) {
    expectEveryChangeOnTheMain(8, 1250, 240, [](platform::sim::SimDevice& device, int t, int i) {
        device.assistantPreferences().setDictationEnabled((t + i) % 2 == 0);
    });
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
