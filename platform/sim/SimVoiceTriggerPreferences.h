/*
 * Declares the voice-trigger preferences as a set of separate values, each read and written on its
 * own. The assistant switch and the language are not stored here: those calls are journalled and
 * passed to the shared assistant preferences, so both services give the same answer. Queries from
 * the service interface leave a journal entry, while the extra accessors for tests and the host do
 * not. Both collaborators are used without a null check and must be supplied.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services/VoiceTriggerPreferences.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimAssistantPreferences.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The voice-trigger preferences, from the profile's "voiceTrigger":
//   {"userEnabled": true, "available": true, "enrolledLanguages": ["en-US"],
//    "remoteDisplayTriggerEnabled": false, "remoteDisplayEverConnected": false}
// The assistant switch and the language are the assistant preferences' own.
class SimVoiceTriggerPreferences : public services::VoiceTriggerPreferences {
  public:
    SimVoiceTriggerPreferences(const ProfileSection& profile,
                               std::shared_ptr<SimAssistantPreferences> assistant,
                               std::shared_ptr<SimNotifier> notifier);

    void setAssistantEnabled(bool enabled) override {
        recordServiceCall("VoiceTriggerPreferences", "setAssistantEnabled", enabled);
        // Nothing is kept or posted here; any effect comes from the assistant preferences.
        assistant_->setAssistantEnabled(enabled);
    }
    bool isUserEnabled() const override {
        recordServiceCall("VoiceTriggerPreferences", "isUserEnabled");
        return userEnabled_.get();
    }
    void setUserEnabled(bool enabled) override;
    void setUserEnabled(bool enabled, std::int64_t deviceType) override;
    // The switch of one kind of listening device, when something set it.
    std::optional<bool> userEnabled(std::int64_t deviceType) const {
        // Three answers are possible: true, false, or empty when that device type was never set.
        // An empty result does not fall back to the general switch, so a caller must not read it
        // as false.
        return deviceUserEnabled_.read([&](const auto& map) -> std::optional<bool> {
            auto found = map.find(deviceType);
            return found == map.end() ? std::nullopt : std::optional<bool>(found->second);
        });
    }
    bool isAvailable() const override {
        recordServiceCall("VoiceTriggerPreferences", "isAvailable");
        return available_.get();
    }
    std::optional<std::string> languageCode() const override {
        recordServiceCall("VoiceTriggerPreferences", "languageCode");
        return assistant_->languageCode();
    }
    bool isSpeakerEnrolled(const std::optional<std::string>& language) const override;
    void discardAllSpeakerEnrollment() override;
    bool isRemoteDisplayTriggerEnabled() const override {
        recordServiceCall("VoiceTriggerPreferences", "isRemoteDisplayTriggerEnabled");
        return remoteDisplayTriggerEnabled_.get();
    }
    void setRemoteDisplayTriggerEnabled(bool enabled) override;
    bool remoteDisplayEverConnected() const override {
        recordServiceCall("VoiceTriggerPreferences", "remoteDisplayEverConnected");
        return remoteDisplayEverConnected_.get();
    }

    // Outside changes.
    void setAvailable(bool available);
    void enrollSpeaker(const std::string& language);
    void setRemoteDisplayEverConnected(bool everConnected);

    // How many times enrolment was discarded, not how many languages were dropped.
    int discardCount() const { return discardCount_.get(); }
    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    std::shared_ptr<SimAssistantPreferences> assistant_;
    std::shared_ptr<SimNotifier> notifier_;
    // The general switch, independent of the per-device switches in deviceUserEnabled_: writing
    // one never changes the other.
    SimValue<bool> userEnabled_;
    SimValue<bool> available_;
    // Enrolled language codes, kept as a set so that enrolling the same language twice has no
    // further effect.
    SimValue<std::set<std::string>> enrolledLanguages_;
    SimValue<bool> remoteDisplayTriggerEnabled_;
    SimValue<bool> remoteDisplayEverConnected_;
    SimValue<int> discardCount_{0};
    // Keyed by device type. The profile does not fill it, so the constructor leaves it empty.
    SimValue<std::map<std::int64_t, bool>> deviceUserEnabled_;
    // Declared after the values registered with it, so it is built after them and destroyed before
    // them. Keep it last when adding fields.
    SimStateFields lasting_{"voiceTrigger"};
};

}  // namespace platform::sim
