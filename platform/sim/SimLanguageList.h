#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/services/LanguageListManager.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The system language list, from the profile's "languageList": {"systemDisplayLanguage": "en-US"}
// (absent: none is set). Thread-safe.
class SimLanguageList : public services::LanguageListManager {
  public:
    explicit SimLanguageList(const ProfileSection& profile)
        : systemDisplayLanguage_(profile.optionalText("systemDisplayLanguage")) {}

    std::optional<std::string> systemDisplayLanguage() const override {
        std::lock_guard lock(mutex_);
        return systemDisplayLanguage_;
    }
    void setSystemDisplayLanguage(std::optional<std::string> language) {
        std::lock_guard lock(mutex_);
        systemDisplayLanguage_ = std::move(language);
    }

  private:
    mutable std::mutex mutex_;
    std::optional<std::string> systemDisplayLanguage_;
};

}  // namespace platform::sim
