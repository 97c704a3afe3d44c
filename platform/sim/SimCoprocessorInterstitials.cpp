/*
 * Counts each update request, then posts a completion whose error depends on the outcome chosen
 * beforehand.
 */
#include "platform/sim/SimCoprocessorInterstitials.h"

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

void SimCoprocessorInterstitials::update(Completion completion) {
    recordServiceCall("CoprocessorInterstitials", "update");
    updateCount_.increment();
    auto outcome = outcome_.get();
    // The request is already counted here, so a test can see an update that never completes or
    // that came without a completion.
    if (outcome == Outcome::neverComplete || !completion) {
        return;
    }
    std::optional<services::ServiceError> error;
    if (outcome == Outcome::fail) {
        error = simulatedError("The interstitials could not be updated.");
    }
    Platform::current().background().post(
        [completion = std::move(completion), error] { completion(error); });
}

}  // namespace platform::sim
