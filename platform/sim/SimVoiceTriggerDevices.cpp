/*
 * Keeps at most one pair of connected headphones and a distribution number, read from the profile
 * and changed later by the outside-change methods. Queries are journalled and then read the
 * current values. Changes go through the notifier, which gets the new value together with the
 * notification that belongs to it.
 */
#include "platform/sim/SimVoiceTriggerDevices.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

SimVoiceTriggerDevices::SimVoiceTriggerDevices(const ProfileSection& profile,
                                               std::shared_ptr<SimNotifier> notifier)
    : notifier_(std::move(notifier)) {
    auto section = profile.section("headphones");
    // The starting values are set directly, not through the notifier, so building the service
    // announces nothing.
    distribution_.set(section.integer("pairedDeviceTypeDistribution", 0));
    if (section.has("connected")) {
        auto connected = section.section("connected");
        connected_.set(Headphones{{connected.text("identifier", ""), connected.text("name", "")},
                                  connected.boolean("supportsCompactPhrase", false)});
    }
}

std::optional<services::VoiceTriggerDevice> SimVoiceTriggerDevices::connectedCapableHeadphones()
    const {
    recordServiceCall("VoiceTriggerDevices", "connectedCapableHeadphones");
    auto connected = connected_.get();
    if (!connected) {
        return std::nullopt;
    }
    return connected->device;
}

bool SimVoiceTriggerDevices::supportsCompactPhrase(
    const services::VoiceTriggerDevice& device) const {
    recordServiceCall("VoiceTriggerDevices", "supportsCompactPhrase", device.identifier);
    auto connected = connected_.get();
    // True only for the device connected now: asking about another device, or with nothing
    // connected, gives false. The whole device is compared, though only its identifier is
    // journalled.
    return connected && connected->device == device && connected->supportsCompactPhrase;
}

// Connecting over an existing pair replaces it without a disconnect notification for the old one.
void SimVoiceTriggerDevices::connect(Headphones headphones) {
    notifier_->writeLocal(connected_, std::move(headphones),
                          NotificationName::bluetoothDeviceConnectSuccess);
}

void SimVoiceTriggerDevices::disconnect() {
    notifier_->writeLocal(connected_, std::nullopt,
                          NotificationName::bluetoothDeviceDisconnectSuccess);
}

void SimVoiceTriggerDevices::setPairedDeviceTypeDistribution(std::int64_t distribution) {
    notifier_->writeLocal(distribution_, distribution, NotificationName::kxPreferencesDidChange);
}

}  // namespace platform::sim
