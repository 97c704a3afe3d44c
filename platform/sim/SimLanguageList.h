/*
 * Holds one optional language string, seeded from the profile and replaceable at run time; reads
 * and writes both go through the SimValue, so the class needs no lock of its own, and reads are
 * recorded in the service journal while writes are not.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/services/LanguageListManager.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The system language list, from the profile's "languageList": {"systemDisplayLanguage": "en-US"}
// (absent: none is set). Thread-safe.
class SimLanguageList : public services::LanguageListManager {
  public:
    explicit SimLanguageList(const ProfileSection& profile)
        : systemDisplayLanguage_(profile.optionalText("systemDisplayLanguage")) {}

    std::optional<std::string> systemDisplayLanguage() const override {
        recordServiceCall("LanguageListManager", "systemDisplayLanguage");
        return systemDisplayLanguage_.get();
    }
    // Passing nullopt clears the language, so later reads report none.
    void setSystemDisplayLanguage(std::optional<std::string> language) {
        systemDisplayLanguage_.set(std::move(language));
    }

  private:
    SimValue<std::optional<std::string>> systemDisplayLanguage_;
};

}  // namespace platform::sim
