#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The trigger-phrase service: which phrase (0 full, 1 compact) each kind of device listens for,
// and where the compact phrase exists.
class TriggerPhrasePreferences {
  public:
    virtual ~TriggerPhrasePreferences() = default;
    virtual std::int64_t preferredPhraseType(
        std::int64_t deviceType, const std::optional<std::string>& endpointID) const = 0;
    virtual void setPreferredPhraseType(std::int64_t phraseType,
                                        const std::optional<std::string>& sender,
                                        std::int64_t deviceType,
                                        const std::optional<std::string>& endpointID) = 0;
    virtual bool isCompactPhraseAvailable(const std::optional<std::string>& language) const = 0;

    static std::shared_ptr<TriggerPhrasePreferences> shared() {
        return platform::service<TriggerPhrasePreferences>();
    }
};

}  // namespace platform::services
