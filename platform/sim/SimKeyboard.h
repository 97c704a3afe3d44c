#pragma once

#include "platform/keyboard/KeyboardCapabilities.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The device's keyboard, from the profile's "keyboard" section:
//   "keyboard": {"hasMicrophoneKey": true, "hasGlobeKey": true, "supportsQZE": true}
// A missing field means the keyboard lacks the key (or the device the experience).
class SimKeyboard : public keyboard::KeyboardCapabilities {
  public:
    explicit SimKeyboard(const ProfileSection& keyboard);

    bool isMicrophoneKeyAvailable() const override {
        recordServiceCall("KeyboardCapabilities", "isMicrophoneKeyAvailable");
        return hasMicrophoneKey_;
    }
    std::int64_t globeKeyAvailability() const override {
        recordServiceCall("KeyboardCapabilities", "globeKeyAvailability");
        return hasGlobeKey_ ? 1 : 0;
    }
    bool deviceSupportsQZE() const override {
        recordServiceCall("KeyboardCapabilities", "deviceSupportsQZE");
        return supportsQZE_;
    }

  private:
    bool hasMicrophoneKey_;
    bool hasGlobeKey_;
    bool supportsQZE_;
};

}  // namespace platform::sim
