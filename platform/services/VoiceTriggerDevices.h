#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// A pair of headphones that can listen for the trigger phrase.
struct VoiceTriggerDevice {
    std::string identifier;
    std::string name;
    bool operator==(const VoiceTriggerDevice&) const = default;
};

// The trigger-capable accessories of the device.
class VoiceTriggerDevices {
  public:
    virtual ~VoiceTriggerDevices() = default;
    // Which kinds of trigger-capable devices are paired: 0 none, 1 headphones only, other values
    // other mixes.
    virtual std::int64_t pairedDeviceTypeDistribution() const = 0;
    virtual std::optional<VoiceTriggerDevice> connectedCapableHeadphones() const = 0;
    virtual bool supportsCompactPhrase(const VoiceTriggerDevice& device) const = 0;

    static std::shared_ptr<VoiceTriggerDevices> shared() {
        return platform::service<VoiceTriggerDevices>();
    }
};

}  // namespace platform::services
