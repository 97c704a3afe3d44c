#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// Device capabilities the intelligence feature asks about. The older form of the query whether
// the device supports the new assistant experience answers here; the keyboard's capabilities
// answer the current form (platform/keyboard). Safe from any thread.
class DeviceCapabilities {
  public:
    virtual ~DeviceCapabilities() = default;
    virtual bool deviceSupportsQZELegacy() const = 0;

    static std::shared_ptr<DeviceCapabilities> shared() {
        return platform::service<DeviceCapabilities>();
    }
};

}  // namespace platform::services
