#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The speech-synthesis preferences of the assistant.
class SpeechSynthesisPreferences {
  public:
    virtual ~SpeechSynthesisPreferences() = default;
    // Whether the user has never used the assistant in this language, so that no voice of it has
    // been chosen yet.
    virtual bool firstTimeAssistantLanguage(const std::string& languageCode) const = 0;

    static std::shared_ptr<SpeechSynthesisPreferences> shared() {
        return platform::service<SpeechSynthesisPreferences>();
    }
};

}  // namespace platform::services
