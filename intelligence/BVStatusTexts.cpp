// The footer line under the intelligence section's state row and the download-progress test.
#include "intelligence/BVAvailabilityProvider.h"

namespace elvo {

bool BVAvailabilityProvider::shouldShowDownloadProgress() const {
    return state().isAssetNotReady() && bvAssetDownloadingProgress().has_value();
}

}  // namespace elvo
