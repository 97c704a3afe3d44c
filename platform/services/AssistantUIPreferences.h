/*
 * Gives access to the interface's language setting for writing only: there is a setter but no
 * getter, so callers cannot read the value back here.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The assistant interface's own preferences.
class AssistantUIPreferences {
  public:
    virtual ~AssistantUIPreferences() = default;
    virtual void setLanguageCode(const std::string& languageCode) = 0;

    static std::shared_ptr<AssistantUIPreferences> shared() {
        return platform::service<AssistantUIPreferences>();
    }
};

}  // namespace platform::services
