#pragma once

#include <optional>
#include <string>

#include "platform/services/VoiceTriggerStrings.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The voice-trigger texts: keep the language they were last given and count the calls. Post
// nothing.
class SimVoiceTriggerStrings : public services::VoiceTriggerStrings {
  public:
    void setLanguage(const std::optional<std::string>& language) override {
        recordServiceCall("VoiceTriggerStrings", "setLanguage", language);
        state_.modify([&](State& state) {
            state.language = language;
            return ++state.calls;
        });
    }
    std::optional<std::string> language() const { return state_.get().language; }
    int setLanguageCalls() const { return state_.get().calls; }

  private:
    struct State {
        std::optional<std::string> language;
        int calls = 0;
    };
    SimValue<State> state_;
};

}  // namespace platform::sim
