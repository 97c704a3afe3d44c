/*
 * Declares a headphones service whose state sits in two independent values, one for the connected
 * pair and one for the distribution. The service's own queries are journalled, while the methods
 * that stand for outside changes are not. Those changes need the notifier, so it must not be null.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/services/VoiceTriggerDevices.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// Trigger-capable headphones, from the profile's "headphones":
//   {"pairedDeviceTypeDistribution": 0,
//    "connected": {"identifier": "...", "name": "...", "supportsCompactPhrase": true}}
class SimVoiceTriggerDevices : public services::VoiceTriggerDevices {
  public:
    // Joins the device that callers see with its compact-phrase ability, which they must ask for
    // separately.
    struct Headphones {
        services::VoiceTriggerDevice device;
        bool supportsCompactPhrase = false;
    };

    SimVoiceTriggerDevices(const ProfileSection& profile, std::shared_ptr<SimNotifier> notifier);

    std::int64_t pairedDeviceTypeDistribution() const override {
        recordServiceCall("VoiceTriggerDevices", "pairedDeviceTypeDistribution");
        return distribution_.get();
    }
    std::optional<services::VoiceTriggerDevice> connectedCapableHeadphones() const override;
    bool supportsCompactPhrase(const services::VoiceTriggerDevice& device) const override;

    // Outside changes: headphones connecting and leaving post the accessory notifications.
    void connect(Headphones headphones);
    void disconnect();
    void setPairedDeviceTypeDistribution(std::int64_t distribution);

  private:
    std::shared_ptr<SimNotifier> notifier_;
    SimValue<std::int64_t> distribution_;
    // Empty while nothing is connected; both queries about the connected pair read this one value.
    SimValue<std::optional<Headphones>> connected_;
};

}  // namespace platform::sim
