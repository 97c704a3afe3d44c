/*
 * Loads the voice-trigger switches and enrolled languages from the profile, registers the ones
 * that last, and applies later changes. Setters called through the service interface are
 * journalled; the outside changes are not. A single value is changed through the notifier along
 * with its notification. Values held in a map or set are modified in place first and announced
 * afterwards, so a listener that reads back on the notification finds the new contents.
 */
#include "platform/sim/SimVoiceTriggerPreferences.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

SimVoiceTriggerPreferences::SimVoiceTriggerPreferences(
    const ProfileSection& profile, std::shared_ptr<SimAssistantPreferences> assistant,
    std::shared_ptr<SimNotifier> notifier)
    : assistant_(std::move(assistant)), notifier_(std::move(notifier)) {
    auto section = profile.section("voiceTrigger");
    userEnabled_.set(section.boolean("userEnabled", true));
    available_.set(section.boolean("available", true));
    auto enrolled = section.texts("enrolledLanguages");
    // Turning the list into a set drops repeats: ["en-US", "en-US"] leaves one enrolled language.
    enrolledLanguages_.set({enrolled.begin(), enrolled.end()});
    remoteDisplayTriggerEnabled_.set(section.boolean("remoteDisplayTriggerEnabled", false));
    remoteDisplayEverConnected_.set(section.boolean("remoteDisplayEverConnected", false));
    // Registered after the profile values are in place. Availability and the discard count are
    // left out, so they are not part of the lasting state. The names are the keys of the stored
    // values, so renaming one separates it from what was saved under the old name.
    lasting_.add("userEnabled", userEnabled_)
        .add("enrolledLanguages", enrolledLanguages_)
        .add("remoteDisplayTriggerEnabled", remoteDisplayTriggerEnabled_)
        .add("remoteDisplayEverConnected", remoteDisplayEverConnected_)
        .add("deviceUserEnabled", deviceUserEnabled_);
}

void SimVoiceTriggerPreferences::setUserEnabled(bool enabled) {
    recordServiceCall("VoiceTriggerPreferences", "setUserEnabled", enabled);
    // Switching on is announced to every process; switching off is a plain preference change.
    if (enabled) {
        notifier_->writeDistributed(userEnabled_, true,
                                    NotificationName::userDidSwitchOnVoiceTrigger);
    } else {
        notifier_->writeLocal(userEnabled_, false, NotificationName::kxPreferencesDidChange);
    }
}

void SimVoiceTriggerPreferences::setUserEnabled(bool enabled, std::int64_t deviceType) {
    recordServiceCall("VoiceTriggerPreferences", "setUserEnabled", enabled, deviceType);
    // Changes only this device type's entry, not the general switch. insert_or_assign matters on a
    // repeat: setting type 2 to true and then false must leave false, where a plain insert would
    // keep true.
    deviceUserEnabled_.modify([&](auto& map) { map.insert_or_assign(deviceType, enabled); });
    notifier_->postLocal(NotificationName::kxPreferencesDidChange);
}

bool SimVoiceTriggerPreferences::isSpeakerEnrolled(
    const std::optional<std::string>& language) const {
    recordServiceCall("VoiceTriggerPreferences", "isSpeakerEnrolled", language);
    // An absent language answers false before the set is read. The match is exact, so "en" is not
    // enrolled when only "en-US" is.
    return language && enrolledLanguages_.read([&](const std::set<std::string>& languages) {
        return languages.count(*language) > 0;
    });
}

void SimVoiceTriggerPreferences::discardAllSpeakerEnrollment() {
    recordServiceCall("VoiceTriggerPreferences", "discardAllSpeakerEnrollment");
    // Drops every language at once and posts no notification. The count rises even when nothing
    // was enrolled, because it counts requests.
    enrolledLanguages_.set({});
    discardCount_.increment();
}

void SimVoiceTriggerPreferences::setRemoteDisplayTriggerEnabled(bool enabled) {
    recordServiceCall("VoiceTriggerPreferences", "setRemoteDisplayTriggerEnabled", enabled);
    notifier_->writeLocal(remoteDisplayTriggerEnabled_, enabled,
                          NotificationName::kxPreferencesDidChange);
}

void SimVoiceTriggerPreferences::setAvailable(bool available) {
    notifier_->writeLocal(available_, available, NotificationName::kxPreferencesDidChange);
}

void SimVoiceTriggerPreferences::enrollSpeaker(const std::string& language) {
    enrolledLanguages_.modify(
        [&](std::set<std::string>& languages) { return languages.insert(language); });
    // Posted even if the language was already enrolled and the set did not change.
    notifier_->postLocal(NotificationName::kxPreferencesDidChange);
}

void SimVoiceTriggerPreferences::setRemoteDisplayEverConnected(bool everConnected) {
    notifier_->writeLocal(remoteDisplayEverConnected_, everConnected,
                          NotificationName::kxPreferencesDidChange);
}

}  // namespace platform::sim
