/*
 * Stores two setup choices, each in its own SimValue, and exposes them as named fields of one
 * persistent state object. The setters journal the call and then store the value; the getters read
 * it back without a journal entry.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/services/FirstRunPreferences.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The first-run preferences: what setup last recorded, nothing until it records something.
// Thread-safe; posts nothing (no one in the pane observes them).
class SimFirstRunPreferences : public services::FirstRunPreferences {
  public:
    SimFirstRunPreferences() {
        lasting_.add("assistantEnabled", assistantEnabled_).add("languageCode", languageCode_);
    }

    void setAssistantEnabled(bool enabled) override {
        recordServiceCall("FirstRunPreferences", "setAssistantEnabled", enabled);
        assistantEnabled_.set(enabled);
    }
    void setLanguageCode(const std::string& languageCode) override {
        recordServiceCall("FirstRunPreferences", "setLanguageCode", languageCode);
        languageCode_.set(languageCode);
    }

    // The optional keeps "never recorded" apart from a recorded false.
    std::optional<bool> assistantEnabled() const { return assistantEnabled_.get(); }
    std::optional<std::string> languageCode() const { return languageCode_.get(); }
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    SimValue<std::optional<bool>> assistantEnabled_;
    SimValue<std::optional<std::string>> languageCode_;
    // Declared after the two values, so it is destroyed before them; the constructor registers
    // both with it under their field names.
    SimStateFields lasting_{"firstRun"};
};

}  // namespace platform::sim
