#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// Keeps the installed speech voices in step with the assistant.
class SpeechVoiceManager {
  public:
    virtual ~SpeechVoiceManager() = default;
    virtual void adjustDownloadedVoices(bool assistantEnabled) = 0;

    static std::shared_ptr<SpeechVoiceManager> shared() {
        return platform::service<SpeechVoiceManager>();
    }
};

}  // namespace platform::services
