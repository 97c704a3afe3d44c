#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/services/VoiceTriggerStrings.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The voice-trigger texts: keep the language they were last given and count the calls. Post
// nothing.
class SimVoiceTriggerStrings : public services::VoiceTriggerStrings {
  public:
    SimVoiceTriggerStrings() { lasting_.add("state", state_); }

    void setLanguage(const std::optional<std::string>& language) override {
        recordServiceCall("VoiceTriggerStrings", "setLanguage", language);
        state_.modify([&](State& state) {
            state.language = language;
            return ++state.calls;
        });
    }
    std::string localizedString(const std::string& forKey) const override {
        static const std::map<std::string, std::string> texts = {
            {"BUTTON_CONTINUE_SETUP", "Continue"},
            {"BV_ENABLEMENT_UI_NOT_NOW", "Not Now"},
        };
        auto found = texts.find(forKey);
        return found == texts.end() ? forKey : found->second;
    }
    std::optional<std::string> language() const { return state_.get().language; }
    int setLanguageCalls() const { return state_.get().calls; }
    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    struct State {
        std::optional<std::string> language;
        int calls = 0;
        // Only the language lasts; the calls are this run's.
        friend plist::Value toStateValue(const State& state) {
            return toStateValue(state.language);
        }
        friend bool fromStateValue(const plist::Value& stored, State& state) {
            return fromStateValue(stored, state.language);
        }
    };
    SimValue<State> state_;
    SimStateFields lasting_{"voiceTriggerStrings"};
};

}  // namespace platform::sim
