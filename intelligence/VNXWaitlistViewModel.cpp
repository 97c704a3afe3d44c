/*
 * Keeps a published waitlist status current by asking again whenever the model's availability
 * changes. Each fetch takes a number when it starts, gets its answer from the service and hops to
 * the main queue, where apply() uses the number to drop late answers. Monitoring treats a change
 * as a signal to fetch and does not derive the status from it.
 */
#include "intelligence/VNXWaitlistViewModel.h"

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/services/ModelUseCase.h"

namespace elvo {

namespace services = platform::services;

namespace {

const std::string& diffusionUseCase() {
    return services::ModelUseCase::settingsLumoraDiffusion.id;
}

}  // namespace

std::shared_ptr<VNXWaitlistViewModel> VNXWaitlistViewModel::create() {
    auto model = std::shared_ptr<VNXWaitlistViewModel>(new VNXWaitlistViewModel());
    // The fetch starts here and not in the constructor because it calls shared_from_this(), which
    // needs an owning shared_ptr. The captured pointer keeps the model alive until the work has
    // run.
    platform::background().post([model] {
        Log::info({}, "init()", "#VNX Waitlist View Model: initializing");
        model->fetchVNXWaitlistStatus();
    });
    return model;
}

void VNXWaitlistViewModel::fetchVNXWaitlistStatus(std::function<void()> completion) {
    // Atomic because fetches start both on the background queue and on the main queue. The first
    // number is 1, above the initial 0 of lastFetchApplied_, so a first answer is never taken for
    // an old one.
    const std::uint64_t fetch = ++lastFetchStarted_;
    services::ModelAvailability::waitlist(
        diffusionUseCase(), [self = shared_from_this(), fetch, completion = std::move(completion)](
                                services::ServiceResult<WaitlistStatus> result) {
            if (const auto* error = result.error()) {
                Log::info(
                    {}, "fetchVNXWaitlistStatus()",
                    "Could not fetch VNX Waitlist Status because of " + error->description + ".");
            }
            // A failure makes this hop too, with an empty status, so that the completion still
            // runs.
            platform::mainQueue().async(
                [self, fetch,
                 status = result.value() ? std::optional(*result.value()) : std::nullopt,
                 completion] {
                    if (status) {
                        self->apply(fetch, *status);
                    }
                    if (completion) {
                        completion();
                    }
                });
        });
}

void VNXWaitlistViewModel::apply(std::uint64_t fetch, const WaitlistStatus& status) {
    // Fetches overlap: an answer older than the one shown is out of date.
    if (fetch < lastFetchApplied_) {
        return;
    }
    lastFetchApplied_ = fetch;
    waitlistStatus.set(status);
}

void VNXWaitlistViewModel::monitorVNXAvailabilityChanges(
    std::function<void()> completion,
    std::shared_ptr<platform::dispatch::Cancellation> cancellation) {
    Log::info({}, "monitorVNXAvailabilityChanges()",
              "#VNX Availability: monitoring VNX availability changes");
    auto current = services::ModelAvailability::current({diffusionUseCase()});
    // The callback holds the model strongly, so the model lives as long as the subscription keeps
    // the callback. The received availability is used for the log line alone.
    current.changes.forEach(
        platform::background(),
        [self = shared_from_this()](const services::ModelAvailabilityStatus& availability) {
            Log::notice({}, "monitorVNXAvailabilityChanges()",
                        "#VNX Availability: received updated vnx availability: " +
                            availability.description());
            platform::mainQueue().async([self] { self->fetchVNXWaitlistStatus(); });
        },
        [completion = std::move(completion)] {
            if (completion) {
                completion();
            }
        },
        cancellation);
}

}  // namespace elvo
