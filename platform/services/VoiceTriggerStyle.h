#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The voice-trigger interface style: the wording of a text for this kind of device.
class VoiceTriggerStyle {
  public:
    virtual ~VoiceTriggerStyle() = default;
    // The text for a localisation key on this kind of device, or nothing when it has none.
    virtual std::optional<std::string> deviceSpecificString(const std::string& key) const = 0;

    static std::shared_ptr<VoiceTriggerStyle> shared() {
        return platform::service<VoiceTriggerStyle>();
    }
};

}  // namespace platform::services
