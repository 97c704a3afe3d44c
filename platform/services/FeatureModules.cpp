/*
 * Defines the compact phrase's flag and the module log channel.
 */
#include "platform/services/FeatureFlagChecker.h"

namespace platform::services {

const FeatureFlag SpeechFeatureFlag::supportJE{"Speech", "supportJE"};

const log::Logger& moduleLogger() {
    // Built on the first call, then shared by later ones.
    static const log::Logger logger("com.ostrel.FeatureModules", "ModuleManager");
    return logger;
}

}  // namespace platform::services
