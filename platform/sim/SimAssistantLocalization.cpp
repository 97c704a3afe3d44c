#include "platform/sim/SimAssistantLocalization.h"

#include "platform/foundation/Collator.h"
#include "platform/foundation/DisplayNames.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

namespace {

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
    if (auto variety = localizedName(entry->voice, std::nullopt)) {
        descriptor.localizedDisplayWithRegion = display + " (" + *variety + ")";
    }
    return descriptor;
}

std::optional<services::VoiceComparator> SimAssistantLocalization::outputVoiceComparator() const {
    recordServiceCall("AssistantLocalization", "outputVoiceComparator");
    if (!offersComparator_) {
        return std::nullopt;
    }
    return services::VoiceComparator(
        [catalog = catalog_, collator = foundation::Collator::forCurrentLocale()](
            const services::AssistantVoice& a, const services::AssistantVoice& b) {
            auto displayName = [&](const services::AssistantVoice& voice) {
                if (voice.name && voice.languageCode) {
                    if (auto entry = catalog->entry(*voice.name, *voice.languageCode)) {
                        return entry->displayName.value_or(*voice.name);
                    }
                }
                return voice.name.value_or("");
            };
            return collator.compare(displayName(a), displayName(b));
        });
}

}  // namespace platform::sim
