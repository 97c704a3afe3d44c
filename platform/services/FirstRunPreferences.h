#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// What the assistant's first-run setup records: whether the user turned the assistant on and the
// language chosen during setup. Writes take effect at once.
class FirstRunPreferences {
  public:
    virtual ~FirstRunPreferences() = default;
    virtual void setAssistantEnabled(bool enabled) = 0;
    virtual void setLanguageCode(const std::string& languageCode) = 0;

    static std::shared_ptr<FirstRunPreferences> shared() {
        return platform::service<FirstRunPreferences>();
    }
};

}  // namespace platform::services
