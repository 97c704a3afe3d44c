// The intelligence views' work on real threads: the waitlist join task, the tip status loops and
// the image-creation fetches run on the background pool and write what the views read on the
// main thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "intelligence/BVAvailabilityProvider.h"
#include "intelligence/TipsManager.h"
#include "intelligence/VNXWaitlistViewModel.h"
#include "intelligence/WizletViewCoordinator.h"
#include "platform/services/ModelUseCase.h"
#include "platform/ui/Binding.h"
#include "tests/concurrency/RealThreads.h"

namespace elvo::testing {
namespace {

using platform::services::ModelAvailabilityStatus;
using platform::services::TipStatus;
namespace ui = platform::ui;

// Counts an object's change announcements and those made off the test's (main) thread.
class MainThreadWrites {
  public:
    // Must be constructed on the main thread, because the constructing thread's id becomes the
    // reference. The callback captures this, so the object has to stay where it was built while
    // the subscription lives.
    explicit MainThreadWrites(platform::observation::ObservableObject& object)
        : main_(std::this_thread::get_id()), subscription_(object.objectWillChange.connect([this] {
              ++writes;
              if (std::this_thread::get_id() != main_) {
                  ++offMain;
              }
          })) {}

    // Atomic because an announcement made on the wrong thread would be counted on that thread,
    // possibly while the main thread is counting too.
    std::atomic<int> writes{0};
    std::atomic<int> offMain{0};

  private:
    // Declared before the subscription, so the id is set before the first callback can compare
    // against it. The subscription comes last and is therefore destroyed first, while the counters
    // still exist.
    std::thread::id main_;
    platform::observation::Subscription subscription_;
};

// Starts from a user who has neither signed up nor been queued, taps the join button and waits for
// the enqueued state. The ticket status and the availability reason together put the provider in
// the notYetQueued state.
TEST_F(RealThreads, TheJoinTaskRecordsItsOutcomeOnTheMainThread) {
    device->assistantUserDefaults().setUserSignedUpForBV(false);
    device->cloudFeatures().setTicketStatus("cloud.llm",
                                            platform::services::FeatureTicketStatus::notYetQueued);
    device->modelAvailability().setAvailability(
        platform::services::ModelUseCase::settingsLumora.id,
        ModelAvailabilityStatus::unavailable(
            {{platform::services::ModelUnavailableReason::accessNotGranted}}));
    auto provider = BVAvailabilityProvider::create(viewModel);
    ASSERT_TRUE(
        runUntil([&] { return provider->state() == BVEligibilityUIState::notYetQueued(); }));
    // Attached once the starting state is reached, so the counts cover the join and not the
    // provider's first evaluation.
    MainThreadWrites writes(*provider);

    bool presented = true;
    // The binding refers to the local flag, which lets the test see the view dismiss itself.
    ui::Binding<bool> present([&] { return presented; }, [&](bool value) { presented = value; });
    auto coordinator = std::make_shared<WizletView::Coordinator>(
        present, WizletView(present, WizletType::joinWaitlist, provider));
    auto button = platform::window::NativeButton::make();
    coordinator->joinWaitlistButtonTapped(*button);
    // Checked without running the loop, so the dismissal must happen inside the tap handler and
    // not wait for the join to finish.
    EXPECT_FALSE(presented);
    coordinator.reset();  // the task holds the coordinator until it ends

    ASSERT_TRUE(runUntil([&] { return provider->state() == BVEligibilityUIState::enqueued(); }));
    EXPECT_TRUE(device->assistantUserDefaults().userSignedUpForBV());
    EXPECT_FALSE(provider->joinWaitlistFailedAlert());
    // Without at least one announcement, the check for zero writes off the main thread would pass
    // without proving a thing.
    EXPECT_GT(writes.writes.load(), 0);
    EXPECT_EQ(writes.offMain.load(), 0);
}

// Two threads flip each tip between pending and available while the manager's loops follow along.
// The order in which the writes land is open, so the test sets a final state itself before
// checking the result.
TEST_F(RealThreads, TipStatusLoopsWriteTheManagersPropertiesOnTheMainThread) {
    auto manager = TipsManager::create();
    MainThreadWrites writes(*manager);
    manager->configureTips();

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Odd threads drive LumoraTip and even ones ImageCreationTip, so both status loops are
            // busy at the same time.
            const char* tip = t % 2 ? LumoraTip::identifier : ImageCreationTip::identifier;
            for (int i = 0; i < 50; ++i) {
                device->tips().setStatus(tip, i % 2 ? TipStatus::available : TipStatus::pending);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Once the image-creation loop has ended, every update it handed to the main thread is
    // queued, so the intelligence tip's next update is the last one applied.
    device->tips().endUpdates(ImageCreationTip::identifier);
    // The count of open sequences falls to zero only when the loop has really finished, not when
    // its end was requested.
    ASSERT_TRUE(runUntil(
        [&] { return device->tips().openUpdateSequences(ImageCreationTip::identifier) == 0; }));
    device->tips().setStatus(LumoraTip::identifier, TipStatus::available);
    // The tip is tested before its id is read, since there may be none to display yet while the
    // loop is still catching up.
    ASSERT_TRUE(runUntil([&] {
        auto tip = manager->tipToDisplay.get();
        return manager->shouldShowTip.get() && tip && tip->id() == LumoraTip::identifier;
    }));
    EXPECT_GT(writes.writes.load(), 0);
    EXPECT_EQ(writes.offMain.load(), 0);
}

// Four threads make 100 availability writes in total while the monitor runs, and whatever the
// model fetches as a result must be announced on the main thread.
TEST_F(RealThreads, ImageCreationFetchesFromEveryChangeWriteOnTheMainThread) {
    const auto& useCase = platform::services::ModelUseCase::settingsLumoraDiffusion.id;
    // Set before the model exists, so that a fetch at any point finds the same joined status and
    // the end result does not depend on timing.
    device->modelWaitlist().setStatus(useCase, platform::services::ModelWaitlistStatus::joined);
    auto model = VNXWaitlistViewModel::create();
    MainThreadWrites writes(*model);
    // Atomic so that the end of the monitor can be reported from any thread.
    std::atomic<bool> monitorEnded{false};
    auto cancellation = std::make_shared<platform::dispatch::Cancellation>();
    model->monitorVNXAvailabilityChanges([&] { monitorEnded = true; }, cancellation);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                device->modelAvailability().setAvailability(useCase,
                                                            ModelAvailabilityStatus::available());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Asks for two queries and not 100, so the test does not depend on how many of the changes
    // lead to a fetch of their own.
    ASSERT_TRUE(runUntil([&] { return device->modelWaitlist().queries() >= 2; }));
    ASSERT_TRUE(runUntil([&] {
        return model->waitlistStatus.get() == platform::services::ModelWaitlistStatus::joined;
    }));
    cancellation->cancel();
    // The monitor's callback writes to a local variable, so the test waits for it to run before
    // that variable goes out of scope.
    ASSERT_TRUE(runUntil([&] { return monitorEnded.load(); }));
    EXPECT_EQ(writes.offMain.load(), 0);
}

}  // namespace
}  // namespace elvo::testing
