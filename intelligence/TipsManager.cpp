/*
 * Passes the tips framework its options and turns the status updates of two tips into the
 * properties that drive the banner. Control enters at configureTips(), which goes on to
 * observeTipStatusUpdates(), and that starts one loop per tip through observeStatus(). Both loops
 * end in the same pair of published properties, so they share one banner between them.
 */
#include "intelligence/TipsManager.h"

#include "platform/Platform.h"

namespace elvo {

namespace services = platform::services;

const std::shared_ptr<TipsManager>& TipsManager::shared() {
    static const std::shared_ptr<TipsManager> instance = create();
    return instance;
}

std::shared_ptr<TipsManager> TipsManager::create() {
    return std::shared_ptr<TipsManager>(new TipsManager());
}

// Made on first use and never reset, so the returned reference stays valid as long as the manager
// does.
const LumoraTip& TipsManager::lumoraTip() {
    if (!lumoraTip_) {
        lumoraTip_.emplace();
    }
    return *lumoraTip_;
}

const ImageCreationTip& TipsManager::imageCreationTip() {
    if (!imageCreationTip_) {
        imageCreationTip_.emplace();
    }
    return *imageCreationTip_;
}

void TipsManager::configureTips() {
    if (tipsConfigured_) {
        return;
    }
    auto framework = services::TipsFramework::shared();
    std::vector<services::TipsOption> options{services::TipsOption::displayFrequencySystem()};
    auto location = framework->groupContainerLocation();
    // Without a container path configure() is not called at all, not even with the display
    // frequency alone.
    if (const auto* path = location.value()) {
        options.push_back(services::TipsOption::datastoreLocation(*path));
        options.push_back(services::TipsOption::analyticsEngine());
        // A failure leaves the framework unconfigured; the loops start all the same.
        framework->configure(options);
    }
    // Set whether or not the framework was configured, so this instance does not try again.
    tipsConfigured_ = true;
    observeTipStatusUpdates();
}

void TipsManager::observeTipStatusUpdates() {
    // Starts from hidden; the banner then waits for a loop to report an available tip.
    shouldShowTip.set(false);
    // The tip goes in twice: as a reference to subscribe with, and as a type-erased value that the
    // loop captures for itself.
    lumoraTipObservationTask_ = observeStatus(lumoraTip(), lumoraTip());
    imageCreateTipObservationTask_ = observeStatus(imageCreationTip(), imageCreationTip());
}

// The callback holds the manager strongly, so the manager lives as long as the framework keeps the
// callback. It must already be owned by a shared_ptr, or shared_from_this() throws.
std::shared_ptr<platform::dispatch::Cancellation> TipsManager::observeStatus(
    const services::TipDefinition& tip, services::AnyTipDefinition any) {
    auto framework = services::TipsFramework::shared();
    auto handle = std::make_shared<platform::dispatch::Cancellation>();
    framework->statusUpdates(tip).forEach(
        platform::background(),
        // The framework keeps the sequence, so the loop holds the framework weakly.
        [self = shared_from_this(), weakFramework = std::weak_ptr(framework),
         any](services::TipStatus) {
            auto framework = weakFramework.lock();
            if (!framework) {
                return;
            }
            // The element itself is not used: the tip's status now decides.
            const bool available = framework->status(any.tip()) == services::TipStatus::available;
            platform::mainQueue().async([self, any, available] {
                self->shouldShowTip.set(available);
                // The tip is replaced only on an available status: if one tip is available and the
                // other then reports otherwise, the banner hides while tipToDisplay still holds
                // the first.
                if (self->shouldShowTip.get()) {
                    self->tipToDisplay.set(any);
                }
            });
        },
        nullptr, handle);
    return handle;
}

}  // namespace elvo
