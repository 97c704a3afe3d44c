#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/services/EnablementFlowConfiguration.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The enablement policy, from the profile's "enablementFlow":
//   {"voiceSelectionLanguages": ["en-US", ...], "allowsRandomVoiceSelection": false}
// A language needs a voice choice when it is one of those and the flow offers it. Immutable.
class SimEnablementFlowPolicy : public services::EnablementFlowPolicy {
  public:
    explicit SimEnablementFlowPolicy(const ProfileSection& profile)
        : allowsRandom_(profile.boolean("allowsRandomVoiceSelection", false)) {
        for (const auto& code : profile.texts("voiceSelectionLanguages", {"en-US"})) {
            voiceSelectionLanguages_.insert(code);
        }
    }

    bool requiresVoiceSelection(std::int64_t /*flow*/, const std::string& language,
                                const std::set<std::string>& recognitionLanguages) const override {
        recordServiceCall("EnablementFlowPolicy", "requiresVoiceSelection", language,
                          recognitionLanguages);
        return recognitionLanguages.contains(language) &&
               voiceSelectionLanguages_.contains(language);
    }
    bool allowsRandomVoiceSelection(std::int64_t /*flow*/) const override {
        recordServiceCall("EnablementFlowPolicy", "allowsRandomVoiceSelection");
        return allowsRandom_;
    }

  private:
    std::set<std::string> voiceSelectionLanguages_;
    bool allowsRandom_;
};

}  // namespace platform::sim
