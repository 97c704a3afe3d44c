/*
 * Derives an asset test and a log text from a state's case and reason. Both read the reason
 * through the typed accessors, which give null when the variant holds something else, so the asset
 * test is false for a state without a reason.
 */
#include "intelligence/BVEligibilityUIState.h"

namespace elvo {

bool BVEligibilityUIState::isAssetNotReady() const {
    if (const auto* reason = unavailableReason()) {
        return *reason == UnavailableReason::assetIsNotReady ||
               *reason == UnavailableReason::elvoAssetIsNotReady;
    }
    if (const auto* reason = restrictedReason()) {
        return *reason == RestrictedReason::assetIsNotReady ||
               *reason == RestrictedReason::elvoAssetIsNotReady;
    }
    return false;
}

std::string BVEligibilityUIState::description() const {
    // The two dereferences hold because the factories pair these cases with a reason of the
    // matching type.
    switch (case_) {
        case Case::unavailable:
            return "unavailable(" + std::string(platform::services::name(*unavailableReason())) +
                   ")";
        case Case::restricted:
            return "restricted(" + std::string(platform::services::name(*restrictedReason())) + ")";
        case Case::hidden:
            return "hidden";
        case Case::notYetQueued:
            return "notYetQueued";
        case Case::enqueued:
            return "enqueued";
        case Case::available:
            return "available";
    }
    return {};
}

}  // namespace elvo
