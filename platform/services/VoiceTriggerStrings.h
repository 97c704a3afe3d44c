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
    // The library's own text for a key (not the pane's string table); the key itself when the
    // library has none.
    virtual std::string localizedString(const std::string& forKey) const = 0;

    static std::shared_ptr<VoiceTriggerStrings> shared() {
        return platform::service<VoiceTriggerStrings>();
    }
};

}  // namespace platform::services
