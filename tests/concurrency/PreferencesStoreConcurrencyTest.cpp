/*
 * Checks that the preferences store hands changes announced on background threads to its delegate
 * on the main thread, without losing one. Four writer threads change preferences or post
 * notifications, the test thread runs the main loop until the expected callbacks have arrived, and
 * the delegate counts them. The platform scope must be in place and the device installed before
 * the store is created.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <vector>

#include "core/PreferencesStore.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/ThreadPool.h"
#include "platform/services/AssistantNotifications.h"
#include "platform/sim/SimDevice.h"
#include "tests/concurrency/ConcurrentWriters.h"

namespace {

using platform::services::NotificationName;

// Counts the callbacks and checks that each arrives on the main thread.
class MainThreadDelegate : public elvo::PreferencesStoreDelegate {
  public:
    void PreferencesDidChange(elvo::PreferencesStore& store) override {
        check();
        // The view model's sync reads the caches here.
        lastDictation = store.prefsDictationEnabled;
        ++changes;
    }
    void deviceLidDidOpen(elvo::PreferencesStore&) override { check(); }
    void profilePreferencesDidChange(elvo::PreferencesStore&) override {
        check();
        ++profiles;
    }
    // Relies on the main queue knowing whether the calling thread is the one that runs it.
    void check() {
        if (!platform::mainQueue().isCurrent()) {
            ++offMain;
        }
    }

    // Plain integers are enough, because the callbacks run inside runFor on the same thread that
    // reads the counts.
    int changes = 0;
    int profiles = 0;
    std::optional<bool> lastDictation;
    int offMain = 0;
};

TEST(PreferencesStoreConcurrencyTest, NotificationsFromManyThreadsAreHandledOnTheMainThread) {
    auto loop = std::make_shared<platform::dispatch::RunLoop>();
    auto pool = std::make_shared<platform::dispatch::ThreadPool>(4);
    platform::Platform platform(loop, pool, loop);
    platform::PlatformScope scope(platform);
    auto device =
        platform::sim::SimDevice::loadFile(platform::sim::SimDevice::profilePath("default")).device;
    ASSERT_TRUE(device);
    device->install(platform);
    // Makes the device's own announcements arrive off the main thread, so the store has to do the
    // hop itself.
    device->notifier().setDelivery(platform::sim::SimNotifier::Delivery::onBackgroundThread);

    auto store = elvo::PreferencesStore::create();
    auto delegate = std::make_shared<MainThreadDelegate>();
    store->delegate = delegate;

    constexpr int kThreads = 4;
    constexpr int kPostsPerThread = 25;
    elvo::testing::writeFromThreads(kThreads, kPostsPerThread, [&](int t, int i) {
        // Thread 0 writes the dictation switch, thread 1 posts profile changes, and threads 2 and
        // 3 post the plain change notification. The value alternates with i and ends on false, as
        // i is 24 at the last write.
        if (t == 0) {
            // A write from another process: the simulation posts from its pool.
            device->assistantPreferences().setDictationEnabled(i % 2 == 1);
        } else if (t == 1) {
            device->postProfileChange(platform::plist::Dictionary{
                {"ProfileTypes", platform::plist::Array{"com.ostrel.applicationaccess"}}});
        } else {
            device->localCenter()->post(NotificationName::kxPreferencesDidChange);
        }
    });

    // Three of the four threads cause preference changes, and each change reaches the delegate
    // twice: 2 * 25 * 3 = 150. The profile thread is left out because its 25 posts are counted
    // separately.
    const int expectedChanges = 2 * kPostsPerThread * (kThreads - 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for both counts, with a time limit so that a lost callback fails the checks below
    // instead of hanging the test.
    while ((delegate->changes < expectedChanges || delegate->profiles < kPostsPerThread) &&
           std::chrono::steady_clock::now() < deadline) {
        loop->runFor(0.01);
    }
    // Equality also catches extra callbacks that came in before the loop stopped.
    EXPECT_EQ(delegate->changes, expectedChanges);
    EXPECT_EQ(delegate->profiles, kPostsPerThread);
    EXPECT_EQ(delegate->offMain, 0);
    // The refresh after the last write read what that write left.
    EXPECT_EQ(store->prefsDictationEnabled, device->assistantPreferences().isDictationEnabled());
}

}  // namespace
