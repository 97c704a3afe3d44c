#pragma once

#include <memory>

#include "platform/services/AssistantLocalization.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimVoiceCatalog.h"

namespace platform::sim {

// The localisation service over the shared voice catalogue, from the profile's "localization":
//   {"voiceComparator": true}
// The voice of another language most like a given one is the first voice of that language with
// the same gender. Language names are the locale's display names; a voice's name, which names
// its variety, is the name of the language it speaks; voices are listed by display name in the
// current locale's collation. Without "voiceComparator" the service offers no voice order.
class SimAssistantLocalization : public services::AssistantLocalization {
  public:
    SimAssistantLocalization(const ProfileSection& profile,
                             std::shared_ptr<SimVoiceCatalog> catalog);

    std::optional<services::AssistantVoice> similarVoice(
        const services::AssistantVoice& voice, const std::string& sessionLanguage) const override;
    std::optional<std::string> localizedName(
        const std::string& forLanguage,
        const std::optional<std::string>& inDisplayLanguage) const override;
    std::optional<std::string> localizedName(
        const services::AssistantVoice& ofVoice,
        const std::optional<std::string>& inDisplayLanguage) const override;
    std::optional<services::VoiceDescriptor> voiceDescriptor(
        const std::string& languageCode, const std::string& voiceName) const override;
    std::optional<services::VoiceComparator> outputVoiceComparator() const override;

  private:
    std::shared_ptr<SimVoiceCatalog> catalog_;
    bool offersComparator_;
};

}  // namespace platform::sim
