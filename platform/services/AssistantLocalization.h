#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/AssistantVoice.h"

namespace platform::services {

// The assistant's localisation service for languages and voices.
class AssistantLocalization {
  public:
    virtual ~AssistantLocalization() = default;
    // The voice of that language most like `voice`, or nothing.
    virtual std::optional<AssistantVoice> similarVoice(
        const AssistantVoice& voice, const std::string& sessionLanguage) const = 0;
    // The display name of a language in `displayLanguage`, or in the user's current locale
    // without one; nothing when there is none.
    virtual std::optional<std::string> localizedName(
        const std::string& forLanguage,
        const std::optional<std::string>& inDisplayLanguage) const = 0;

    static std::shared_ptr<AssistantLocalization> shared() {
        return platform::service<AssistantLocalization>();
    }
};

}  // namespace platform::services
