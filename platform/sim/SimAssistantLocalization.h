#pragma once

#include <memory>

#include "platform/services/AssistantLocalization.h"
#include "platform/sim/SimVoiceCatalog.h"

namespace platform::sim {

// The localisation service over the shared voice catalogue: the voice of another language most
// like a given one is the first voice of that language with the same gender.
class SimAssistantLocalization : public services::AssistantLocalization {
  public:
    explicit SimAssistantLocalization(std::shared_ptr<SimVoiceCatalog> catalog)
        : catalog_(std::move(catalog)) {}

    std::optional<services::AssistantVoice> similarVoice(
        const services::AssistantVoice& voice, const std::string& sessionLanguage) const override;
    // The locale's name for the language, as the system gives it.
    std::optional<std::string> localizedName(
        const std::string& forLanguage,
        const std::optional<std::string>& inDisplayLanguage) const override;

  private:
    std::shared_ptr<SimVoiceCatalog> catalog_;
};

}  // namespace platform::sim
