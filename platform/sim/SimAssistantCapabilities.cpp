/*
 * Loads restriction, languages and hardware support from the profile and answers voice queries
 * from the shared catalogue. The constructor sets the starting values directly, without the
 * notifier. Later changes to the restriction or the languages go through the notifier, which gets
 * the value to write together with the notification name.
 */
#include "platform/sim/SimAssistantCapabilities.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

SimAssistantCapabilities::SimAssistantCapabilities(const ProfileSection& profile,
                                                   std::shared_ptr<SimVoiceCatalog> catalog,
                                                   std::shared_ptr<SimNotifier> notifier)
    : catalog_(std::move(catalog)), notifier_(std::move(notifier)) {
    auto section = profile.section("capabilities");
    restrictionReason_.set(section.integer("restrictionReason", 0));
    // A profile without this list gives the single language en-US.
    supportedLanguages_.set(section.texts("supportedLanguages", {"en-US"}));
    neuralEngine_.set(section.boolean("neuralEngine", true));
}

std::optional<std::vector<services::AssistantVoice>> SimAssistantCapabilities::allVoices(
    const std::string& sessionLanguage) const {
    recordServiceCall("AssistantCapabilities", "allVoices", sessionLanguage);
    auto voices = catalog_->voices(sessionLanguage);
    // An empty list from the catalogue becomes an absent result, so callers never receive an empty
    // list.
    if (voices.empty()) {
        return std::nullopt;
    }
    return voices;
}

void SimAssistantCapabilities::setRestrictionReason(services::KXAssistantRestrictedReason reason) {
    notifier_->writeLocal(restrictionReason_, reason, NotificationName::kxPreferencesDidChange);
}

void SimAssistantCapabilities::setSupportedLanguages(std::vector<std::string> languages) {
    notifier_->writeLocal(supportedLanguages_, std::move(languages),
                          NotificationName::kxPreferencesDidChange);
}

}  // namespace platform::sim
