#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/KXUseDeviceSpeakerForTTS.h"

namespace platform::services {

// The assistant's own preferences. Writes take effect at once; the service announces them with
// its change notifications (AssistantNotifications.h).
class AssistantPreferences {
  public:
    virtual ~AssistantPreferences() = default;

    virtual bool isAssistantEnabled() const = 0;
    virtual void setAssistantEnabled(bool enabled) = 0;
    virtual bool isDictationEnabled() const = 0;

    virtual std::optional<std::string> languageCode() const = 0;
    virtual void setLanguageCode(const std::string& languageCode) = 0;
    virtual std::optional<AssistantVoice> outputVoice() const = 0;
    virtual void setOutputVoice(const AssistantVoice& voice) = 0;
    virtual void synchronize() = 0;

    virtual KXUseDeviceSpeakerForTTS voiceFeedbackMode() const = 0;
    virtual void setVoiceFeedbackMode(KXUseDeviceSpeakerForTTS mode) = 0;
    virtual bool alwaysPrintResponses() const = 0;
    virtual void setAlwaysPrintResponses(bool value) = 0;
    virtual bool alwaysShowRecognizedSpeech() const = 0;
    virtual void setAlwaysShowRecognizedSpeech(bool value) = 0;

    // Whether the user shares audio recordings to improve the assistant and dictation:
    // 0 not asked yet, 1 opted in, 2 opted out; other values may arrive.
    virtual std::int64_t dataSharingOptInStatus() const = 0;
    // Records the user's data-sharing choice; `source` and `reason` say where it came from. The
    // completion, when given, runs once on any thread with the error if any.
    virtual void setDataSharingOptInStatus(
        std::int64_t status, bool propagateToHomeAccessories, std::int64_t source,
        const std::string& reason,
        std::function<void(std::optional<std::string> error)> completion) = 0;
    // The assistant language that best fits a language (the system's when none is given), or
    // nothing when the assistant supports none.
    virtual std::optional<std::string> bestSupportedLanguageCode(
        const std::optional<std::string>& forLanguage) const = 0;
    // Whether the user has been told of the compact trigger phrase.
    virtual void setCompactPhraseDisclosurePresented(bool presented) = 0;

    static std::shared_ptr<AssistantPreferences> shared() {
        return platform::service<AssistantPreferences>();
    }
};

}  // namespace platform::services
