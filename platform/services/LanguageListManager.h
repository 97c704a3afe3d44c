#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The system's list of languages as the user ordered them.
class LanguageListManager {
  public:
    virtual ~LanguageListManager() = default;
    // The language code the system displays in ("en-GB"), or nothing when none is set.
    virtual std::optional<std::string> systemDisplayLanguage() const = 0;

    static std::shared_ptr<LanguageListManager> shared() {
        return platform::service<LanguageListManager>();
    }
};

}  // namespace platform::services
