#pragma once

#include <optional>
#include <string>

namespace elvo {

// The onboarding kit's privacy bundles that the pane links to.
struct PXKBundleManager {
    static inline const std::string improveElvoDictationIdentifier =
        "com.ostrel.onboarding.improveelvodictation";
    static inline const std::string intelligenceEngineIdentifier =
        "com.ostrel.onboarding.intelligenceengine";
    static inline const std::string intelligenceEngineChinaIdentifier =
        "com.ostrel.onboarding.intelligenceengine.china";
    static inline const std::string thirdPartyAIIdentifier = "com.ostrel.onboarding.thirdpartyai";

    // The localised title of the bundle's privacy link; nothing when the kit has no such
    // bundle, the bundle no privacy flow, or the flow no title.
    static std::optional<std::string> privacyButtonTitle(const std::string& identifier);
};

}  // namespace elvo
