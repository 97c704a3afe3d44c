#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/AssistantVoice.h"

namespace platform::services {

// Why the assistant may not be used: 0 not restricted, 2 by device management, 3 by parental
// controls, any other value for another reason.
using KXAssistantRestrictedReason = std::int64_t;

// The assistant framework's device-level queries: restriction, the languages and voices it
// offers, and the hardware it can use.
class AssistantCapabilities {
  public:
    virtual ~AssistantCapabilities() = default;
    virtual KXAssistantRestrictedReason restrictionReason() const = 0;
    virtual std::vector<std::string> supportedLanguages() const = 0;
    virtual std::optional<std::vector<AssistantVoice>> allVoices(
        const std::string& sessionLanguage) const = 0;
    virtual bool deviceSupportsNeuralEngine() const = 0;

    static std::shared_ptr<AssistantCapabilities> shared() {
        return platform::service<AssistantCapabilities>();
    }
};

inline KXAssistantRestrictedReason assistantRestrictionReason() {
    return AssistantCapabilities::shared()->restrictionReason();
}
inline std::vector<std::string> assistantSupportedLanguages() {
    return AssistantCapabilities::shared()->supportedLanguages();
}
inline bool deviceSupportsNeuralEngine() {
    return AssistantCapabilities::shared()->deviceSupportsNeuralEngine();
}

}  // namespace platform::services
