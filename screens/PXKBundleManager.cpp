/*
 * Finds a privacy link's title by going from identifier to bundle to privacy flow, giving no value
 * at the first one missing.
 */
#include "screens/PXKBundleManager.h"

#include "platform/services/OnboardingBundle.h"

namespace elvo {

std::optional<std::string> PXKBundleManager::privacyButtonTitle(const std::string& identifier) {
    auto bundle = platform::services::OnboardingBundle::create(identifier);
    auto flow = bundle ? bundle->privacyFlow() : nullptr;
    if (!flow) {
        return std::nullopt;
    }
    return flow->localizedButtonTitle();
}

}  // namespace elvo
