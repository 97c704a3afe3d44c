#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/VoiceTriggerStrings.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The voice-trigger texts: keeps every language it was given, in order. Posts nothing.
class SimVoiceTriggerStrings : public services::VoiceTriggerStrings {
  public:
    void setLanguage(const std::optional<std::string>& language) override {
        languages_.modify([&](std::vector<std::optional<std::string>>& all) {
            all.push_back(language);
            return all.size();
        });
    }
    std::vector<std::optional<std::string>> languagesSet() const { return languages_.get(); }

  private:
    SimValue<std::vector<std::optional<std::string>>> languages_;
};

}  // namespace platform::sim
