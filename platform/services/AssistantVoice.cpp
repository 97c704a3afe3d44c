/*
 * Forwards voice lookups to the shared capabilities service and renders a voice as text.
 */
#include "platform/services/AssistantVoice.h"

#include "platform/services/AssistantCapabilities.h"

namespace platform::services {

std::optional<std::vector<AssistantVoice>> AssistantVoice::allVoices(
    const std::string& sessionLanguage) {
    return AssistantCapabilities::shared()->allVoices(sessionLanguage);
}

std::string AssistantVoice::description() const {
    // A voice named Aaron without a language gives "AssistantVoice(name: Aaron, languageCode:
    // nil)".
    return "AssistantVoice(name: " + name.value_or("nil") +
           ", languageCode: " + languageCode.value_or("nil") + ")";
}

}  // namespace platform::services
