#pragma once

#include <optional>
#include <string>

#include "platform/services/AssistantUIPreferences.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The assistant interface's preferences: keeps the language it was given. Writes post nothing.
class SimAssistantUIPreferences : public services::AssistantUIPreferences {
  public:
    SimAssistantUIPreferences() { lasting_.add("languageCode", languageCode_); }

    void setLanguageCode(const std::string& languageCode) override {
        recordServiceCall("AssistantUIPreferences", "setLanguageCode", languageCode);
        languageCode_.set(languageCode);
    }
    std::optional<std::string> languageCode() const { return languageCode_.get(); }
    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    SimValue<std::optional<std::string>> languageCode_;
    SimStateFields lasting_{"assistantUI"};
};

}  // namespace platform::sim
