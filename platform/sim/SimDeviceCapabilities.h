/*
 * Answers one capability query from a flag that starts at the profile's value, with true as the
 * fallback, and that the setter can change at run time.
 */
#pragma once

#include <atomic>

#include "platform/services/DeviceCapabilities.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The device's capabilities, from the profile's "deviceCapabilities": {"supportsQZELegacy": true}.
class SimDeviceCapabilities : public services::DeviceCapabilities {
  public:
    explicit SimDeviceCapabilities(const ProfileSection& profile)
        : supportsQZELegacy_(profile.boolean("supportsQZELegacy", true)) {}

    bool deviceSupportsQZELegacy() const override {
        recordServiceCall("DeviceCapabilities", "deviceSupportsQZELegacy");
        return supportsQZELegacy_.load();
    }
    void setSupportsQZELegacy(bool supported) { supportsQZELegacy_ = supported; }

  private:
    // Atomic, so one thread can flip the flag while another queries it, with no lock.
    std::atomic<bool> supportsQZELegacy_;
};

}  // namespace platform::sim
