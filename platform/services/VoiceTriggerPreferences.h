#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The voice-trigger side of the assistant: the user's trigger switch, its availability on the
// device, speaker enrolment and the trigger through connected remote displays. It also switches
// the assistant itself (the same setting AssistantPreferences reads).
class VoiceTriggerPreferences {
  public:
    virtual ~VoiceTriggerPreferences() = default;

    virtual void setAssistantEnabled(bool enabled) = 0;
    virtual bool isUserEnabled() const = 0;
    virtual void setUserEnabled(bool enabled) = 0;
    // The trigger switch of one kind of listening device (the values are the platform's).
    virtual void setUserEnabled(bool enabled, std::int64_t deviceType) = 0;
    virtual bool isAvailable() const = 0;
    // The voice trigger's language: the assistant's.
    virtual std::optional<std::string> languageCode() const = 0;

    virtual bool isSpeakerEnrolled(const std::optional<std::string>& language) const = 0;
    virtual void discardAllSpeakerEnrollment() = 0;

    virtual bool isRemoteDisplayTriggerEnabled() const = 0;
    virtual void setRemoteDisplayTriggerEnabled(bool enabled) = 0;
    virtual bool remoteDisplayEverConnected() const = 0;

    static std::shared_ptr<VoiceTriggerPreferences> shared() {
        return platform::service<VoiceTriggerPreferences>();
    }
};

}  // namespace platform::services
