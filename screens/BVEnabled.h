#pragma once

#include "core/BVAvailabilityProviderReference.h"

namespace elvo {

// The provider's intelligence flag, read now; false without a provider.
inline bool bvEnabled(const BVAvailabilityProviderReference& provider) {
    auto available = provider.lock();
    return available && available->bvEnabled();
}

}  // namespace elvo
