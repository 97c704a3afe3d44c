#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// The platform's description of one output voice of the assistant. A voice from outside may lack
// either field.
struct AssistantVoice {
    std::optional<std::string> name;
    std::optional<std::string> languageCode;

    // The voices of one assistant language, or nothing when the platform has no list for it.
    static std::optional<std::vector<AssistantVoice>> allVoices(const std::string& sessionLanguage);

    // "AssistantVoice(name: Aaron, languageCode: en-US)"; an absent field reads nil.
    std::string description() const;
    bool operator==(const AssistantVoice&) const = default;
};

}  // namespace platform::services
