#include "platform/sim/SimAssistantLocalization.h"

#include "platform/foundation/DisplayNames.h"

namespace platform::sim {

std::optional<services::AssistantVoice> SimAssistantLocalization::similarVoice(
    const services::AssistantVoice& voice, const std::string& sessionLanguage) const {
    if (!voice.name || !voice.languageCode) {
        return std::nullopt;
    }
    auto entry = catalog_->entry(*voice.name, *voice.languageCode);
    if (!entry) {
        return std::nullopt;
    }
    for (const auto& candidate : catalog_->voices(sessionLanguage)) {
        auto other = catalog_->entry(candidate.name.value_or(""), sessionLanguage);
        if (other && other->gender == entry->gender) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SimAssistantLocalization::localizedName(
    const std::string& forLanguage, const std::optional<std::string>& inDisplayLanguage) const {
    if (!inDisplayLanguage) {
        return foundation::languageDisplayName(forLanguage);
    }
    auto displayLocale = foundation::Locale::fromIdentifier(*inDisplayLanguage);
    if (!displayLocale) {
        return std::nullopt;
    }
    return foundation::languageDisplayName(forLanguage, *displayLocale);
}

}  // namespace platform::sim
