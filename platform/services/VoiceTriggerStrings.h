#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The voice-trigger interface texts, which follow the language they are given.
class VoiceTriggerStrings {
  public:
    virtual ~VoiceTriggerStrings() = default;
    virtual void setLanguage(const std::optional<std::string>& language) = 0;

    static std::shared_ptr<VoiceTriggerStrings> shared() {
        return platform::service<VoiceTriggerStrings>();
    }
};

}  // namespace platform::services
