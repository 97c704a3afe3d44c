#pragma once

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/AssistantVoice.h"

namespace platform::services {

// The display texts of one output voice.
struct VoiceDescriptor {
    std::optional<std::string> localizedDisplay;            // "Aaron"
    std::optional<std::string> localizedDisplayWithRegion;  // "Aaron (American)"
};

// The platform's order of output voices.
using VoiceComparator =
    std::function<std::weak_ordering(const AssistantVoice& a, const AssistantVoice& b)>;

// The assistant's localisation service for languages and voices. Safe to call from any thread.
class AssistantLocalization {
  public:
    virtual ~AssistantLocalization() = default;
    // The voice of that language most like `voice`, or nothing.
    virtual std::optional<AssistantVoice> similarVoice(
        const AssistantVoice& voice, const std::string& sessionLanguage) const = 0;

    // The name of a language ("English (United States)") in the display language, or in the
    // user's current language when none is given; nothing when the service has none.
    virtual std::optional<std::string> localizedName(
        const std::string& forLanguage,
        const std::optional<std::string>& inDisplayLanguage) const = 0;
    // The name of a voice as the service shows it, which names its variety (the regional form
    // of the language it speaks); nothing when the service has none.
    virtual std::optional<std::string> localizedName(
        const AssistantVoice& ofVoice,
        const std::optional<std::string>& inDisplayLanguage) const = 0;
    // The display texts of a known voice; nothing for a voice the service does not know.
    virtual std::optional<VoiceDescriptor> voiceDescriptor(const std::string& languageCode,
                                                           const std::string& voiceName) const = 0;
    // The order in which voices are listed; nothing when the service offers none.
    virtual std::optional<VoiceComparator> outputVoiceComparator() const = 0;

    static std::shared_ptr<AssistantLocalization> shared() {
        return platform::service<AssistantLocalization>();
    }
};

}  // namespace platform::services
