/*
 * Simulates the trigger-phrase settings: a preferred phrase type per device type and the set of
 * languages that have a compact phrase. The constructor fills both from the profile, the service
 * methods read or change them, and each change is announced as kxPreferencesDidChange through the
 * notifier. The values sit in SimValue objects, which do their own locking, so the methods here
 * take no lock.
 */
#include "platform/sim/SimTriggerPhrasePreferences.h"

#include <charconv>

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

SimTriggerPhrasePreferences::SimTriggerPhrasePreferences(const ProfileSection& profile,
                                                         std::shared_ptr<SimNotifier> notifier)
    : notifier_(std::move(notifier)) {
    auto section = profile.section("triggerPhrases");
    auto types = section.section("preferredPhraseTypes");
    std::map<std::int64_t, std::int64_t> preferred;
    for (const auto& key : types.keys()) {
        std::int64_t deviceType = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), deviceType);
        // The whole key has to be a number that fits in 64 bits. "3" is accepted, while "3x" stops
        // at the x, before the end of the key, and is rejected. A bad key is skipped and the
        // others still load.
        if (error != std::errc() || end != key.data() + key.size()) {
            types.reject(key, "a device type number as the key");
            continue;
        }
        // Keys are compared as numbers from here on, so "3" and "03" name the same device type and
        // the one read later wins.
        preferred[deviceType] = types.integer(key, 0);
    }
    preferredTypes_.set(std::move(preferred));
    auto languages = section.texts("compactPhraseLanguages");
    compactPhraseLanguages_.set({languages.begin(), languages.end()});
    // Only the preferred types are registered as lasting state; the compact phrase languages start
    // from the profile each time.
    lasting_.add("preferredPhraseTypes", preferredTypes_);
}

std::int64_t SimTriggerPhrasePreferences::preferredPhraseType(
    std::int64_t deviceType, const std::optional<std::string>&) const {
    recordServiceCall("TriggerPhrasePreferences", "preferredPhraseType", deviceType);
    return preferredTypes_.read([&](const std::map<std::int64_t, std::int64_t>& types) {
        auto it = types.find(deviceType);
        return it == types.end() ? std::int64_t{0} : it->second;
    });
}

void SimTriggerPhrasePreferences::setPreferredPhraseType(std::int64_t phraseType,
                                                         const std::optional<std::string>&,
                                                         std::int64_t deviceType,
                                                         const std::optional<std::string>&) {
    recordServiceCall("TriggerPhrasePreferences", "setPreferredPhraseType", phraseType, deviceType);
    preferredTypes_.modify([&](std::map<std::int64_t, std::int64_t>& types) {
        return types[deviceType] = phraseType;
    });
    writeCount_.increment();
    // Posted after the new type is stored, so a listener that reads the preference in response
    // sees the new value.
    notifier_->postLocal(NotificationName::kxPreferencesDidChange);
}

bool SimTriggerPhrasePreferences::isCompactPhraseAvailable(
    const std::optional<std::string>& language) const {
    recordServiceCall("TriggerPhrasePreferences", "isCompactPhraseAvailable", language);
    // Without a language the answer is false and the set is not read. The match is exact: with
    // "en-US" in the set, "en" is not available.
    return language && compactPhraseLanguages_.read([&](const std::set<std::string>& languages) {
        return languages.count(*language) > 0;
    });
}

void SimTriggerPhrasePreferences::setCompactPhraseLanguages(std::set<std::string> languages) {
    // Hands the value and its notification to the notifier together. writeCount_ is left alone, as
    // it counts calls of setPreferredPhraseType().
    notifier_->writeLocal(compactPhraseLanguages_, std::move(languages),
                          NotificationName::kxPreferencesDidChange);
}

}  // namespace platform::sim
