#pragma once

#include <cstdint>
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

    static std::shared_ptr<AssistantPreferences> shared() {
        return platform::service<AssistantPreferences>();
    }
};

}  // namespace platform::services
