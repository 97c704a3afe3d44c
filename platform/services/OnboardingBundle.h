#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The privacy flow of an onboarding bundle: what the kit shows behind a privacy link.
class PrivacyFlow {
  public:
    virtual ~PrivacyFlow() = default;
    // The localised title of the flow's privacy link; nothing when the flow has none.
    virtual std::optional<std::string> localizedButtonTitle() const = 0;
};

// One bundle of the onboarding kit, found by its identifier ("com.ostrel.onboarding.elvo").
// Main thread only.
class OnboardingBundle {
  public:
    virtual ~OnboardingBundle() = default;
    // Its privacy flow; nothing when the bundle has none.
    virtual std::shared_ptr<PrivacyFlow> privacyFlow() const = 0;

    // The bundle for the identifier; nothing when the kit has no such bundle.
    static std::shared_ptr<OnboardingBundle> create(const std::string& identifier);
};

// The kit's bundle lookup behind OnboardingBundle::create.
class OnboardingBundles {
  public:
    virtual ~OnboardingBundles() = default;
    virtual std::shared_ptr<OnboardingBundle> bundle(const std::string& identifier) const = 0;
};

inline std::shared_ptr<OnboardingBundle> OnboardingBundle::create(const std::string& identifier) {
    return platform::service<OnboardingBundles>()->bundle(identifier);
}

}  // namespace platform::services
