/*
 * Answers questions about how voices and languages are named, matched and sorted, drawing on the
 * shared voice catalogue and the foundation's display names and collation. Language names go
 * through displayLocale(), which picks the locale to write them in. Voice lookups need both a name
 * and a language code, and give nothing when the catalogue has no entry. Voice sorting is handed
 * out as a comparator that carries its own state and does not refer back to this object.
 */
#include "platform/sim/SimAssistantLocalization.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/Collator.h"
#include "platform/foundation/DisplayNames.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

namespace {

// A missing identifier and one that fromIdentifier() cannot turn into a locale both fall back to
// the current locale.
foundation::Locale displayLocale(const std::optional<std::string>& inDisplayLanguage) {
    if (inDisplayLanguage) {
        if (auto locale = foundation::Locale::fromIdentifier(*inDisplayLanguage)) {
            return *locale;
        }
    }
    return foundation::Locale::current();
}

}  // namespace

SimAssistantLocalization::SimAssistantLocalization(const ProfileSection& profile,
                                                   std::shared_ptr<SimVoiceCatalog> catalog)
    : catalog_(std::move(catalog)),
      offersComparator_(profile.section("localization").boolean("voiceComparator", true)) {}

std::optional<services::AssistantVoice> SimAssistantLocalization::similarVoice(
    const services::AssistantVoice& voice, const std::string& sessionLanguage) const {
    recordServiceCall("AssistantLocalization", "similarVoice", voice, sessionLanguage);
    if (!voice.name || !voice.languageCode) {
        return std::nullopt;
    }
    auto entry = catalog_->entry(*voice.name, *voice.languageCode);
    if (!entry) {
        return std::nullopt;
    }
    // The first candidate of the same gender wins, so the catalogue's order decides between
    // several matches.
    for (const auto& candidate : catalog_->voicesSpeaking(sessionLanguage)) {
        auto other = catalog_->entry(candidate.name.value_or(""), sessionLanguage);
        if (other && other->gender == entry->gender) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SimAssistantLocalization::localizedName(
    const std::string& forLanguage, const std::optional<std::string>& inDisplayLanguage) const {
    recordServiceCall("AssistantLocalization", "localizedName", forLanguage, inDisplayLanguage);
    return foundation::languageDisplayName(forLanguage, displayLocale(inDisplayLanguage));
}

std::optional<std::string> SimAssistantLocalization::localizedName(
    const services::AssistantVoice& ofVoice,
    const std::optional<std::string>& inDisplayLanguage) const {
    recordServiceCall("AssistantLocalization", "localizedName", ofVoice, inDisplayLanguage);
    if (!ofVoice.languageCode) {
        return std::nullopt;
    }
    // The language overload journals too, so one call with a voice that has a language code leaves
    // two journal entries.
    return localizedName(*ofVoice.languageCode, inDisplayLanguage);
}

std::optional<services::VoiceDescriptor> SimAssistantLocalization::voiceDescriptor(
    const std::string& languageCode, const std::string& voiceName) const {
    recordServiceCall("AssistantLocalization", "voiceDescriptor", languageCode, voiceName);
    auto entry = catalog_->entry(voiceName, languageCode);
    if (!entry) {
        return std::nullopt;
    }
    std::string display = entry->displayName.value_or(voiceName);
    services::VoiceDescriptor descriptor{display, std::nullopt};
    // Without a variety name the region form stays absent and the plain name is still returned.
    // With display "Anna" and variety "German" it becomes "Anna (German)".
    if (auto variety = localizedName(entry->voice, std::nullopt)) {
        descriptor.localizedDisplayWithRegion = display + " (" + *variety + ")";
    }
    return descriptor;
}

// A comparator serves one sort: it reads each voice's display name from the catalogue once, the
// first time it meets the voice, rather than at every comparison. Copies share what was read.
std::optional<services::VoiceComparator> SimAssistantLocalization::outputVoiceComparator() const {
    recordServiceCall("AssistantLocalization", "outputVoiceComparator");
    if (!offersComparator_) {
        return std::nullopt;
    }
    // A sort meets a handful of voices: a list searched in place beats building a map key.
    struct SortKeys {
        struct Known {
            std::optional<std::string> name;
            std::optional<std::string> languageCode;
            std::string displayName;
        };
        // Copies of a comparator share one list and may be used on different threads, so each
        // lookup locks.
        std::mutex mutex;
        std::vector<Known> known;
    };
    // Made anew for each comparator, so names changed in the catalogue reach the next comparator
    // but not one that has already read them.
    auto keys = std::make_shared<SortKeys>();
    auto displayName = [catalog = catalog_, keys](const services::AssistantVoice& voice) {
        // Held through the catalogue read as well, so two threads cannot both add the same voice.
        // The lock is released on return, so the two lookups of one comparison never nest.
        std::lock_guard lock(keys->mutex);
        for (const auto& known : keys->known) {
            // Name and language must both match, so the same name in two languages has two
            // entries; two absent values count as equal.
            if (known.name == voice.name && known.languageCode == voice.languageCode) {
                return known.displayName;
            }
        }
        // Falls back in steps: the catalogue's display name, then the voice's own name, then an
        // empty string for a voice without a name.
        std::string name = voice.name.value_or("");
        if (voice.name && voice.languageCode) {
            if (auto entry = catalog->entry(*voice.name, *voice.languageCode)) {
                name = entry->displayName.value_or(*voice.name);
            }
        }
        keys->known.push_back({voice.name, voice.languageCode, name});
        return name;
    };
    // The collator is obtained once, when the comparator is made, and not for each comparison.
    return services::VoiceComparator(
        [displayName, collator = foundation::Collator::forCurrentLocale()](
            const services::AssistantVoice& a, const services::AssistantVoice& b) {
            return collator.compare(displayName(a), displayName(b));
        });
}

}  // namespace platform::sim
