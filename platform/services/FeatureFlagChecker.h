#pragma once

#include <string>

#include "platform/services/FeatureModules.h"

namespace platform::services {

// One feature flag: a domain and a feature name.
struct FeatureFlag {
    std::string domain;
    std::string feature;

    // "Speech/supportJE"
    std::string description() const { return domain + "/" + feature; }
    bool operator==(const FeatureFlag&) const = default;
};

struct SpeechFeatureFlag {
    // The compact trigger phrase.
    static const FeatureFlag supportJE;
};

// The feature-flag module of the feature-module system.
class FeatureFlagChecker : public FeatureModule {
  public:
    static constexpr FeatureModuleType moduleType = FeatureModuleType::featureFlagChecker;
    virtual bool isEnabled(const FeatureFlag& flag) const = 0;
};

}  // namespace platform::services
