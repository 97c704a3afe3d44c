#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AssistantSettingsConnection.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The assistant's settings service, from the profile's "settingsService":
//   {"multiUserVoiceIdentification": false, "multiUserLanguages": ["en-US", ...]}
// Each connection answers on a background thread. Faults: the language query fails, or a query's
// completion never comes.
class SimAssistantSettings : public services::AssistantSettingsService,
                             public std::enable_shared_from_this<SimAssistantSettings> {
  public:
    enum class Outcome { answer, fail, neverComplete };

    explicit SimAssistantSettings(const ProfileSection& profile);

    std::shared_ptr<services::AssistantSettingsConnection> makeConnection() override;

    void setMultiUserVoiceIdentification(bool enabled) { multiUser_.set(enabled); }
    // Elements of any property-list type, as a peer may send them.
    void setMultiUserLanguages(plist::Array languages) { languages_.set(std::move(languages)); }
    void setMultiUserOutcome(Outcome outcome) { multiUserOutcome_.set(outcome); }
    void setLanguagesOutcome(Outcome outcome) { languagesOutcome_.set(outcome); }

    int connectionsMade() const { return connectionsMade_.get(); }
    int queriesAnswered() const { return queriesAnswered_.get(); }

  private:
    class Connection;

    SimValue<bool> multiUser_;
    SimValue<plist::Array> languages_;
    SimValue<Outcome> multiUserOutcome_{Outcome::answer};
    SimValue<Outcome> languagesOutcome_{Outcome::answer};
    SimValue<int> connectionsMade_{0};
    SimValue<int> queriesAnswered_{0};
};

}  // namespace platform::sim
