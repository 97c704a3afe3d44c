#pragma once

#include <set>
#include <string>

#include "platform/services/SpeechSynthesisPreferences.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The speech-synthesis preferences, from the profile's "speechSynthesis":
//   {"languagesUsed": ["en-US"]}
// A language is a first-time language until the assistant has been used in it.
class SimSpeechSynthesisPreferences : public services::SpeechSynthesisPreferences {
  public:
    explicit SimSpeechSynthesisPreferences(const ProfileSection& profile);

    bool firstTimeAssistantLanguage(const std::string& languageCode) const override;

    // Outside change: the assistant has been used in this language.
    void markLanguageUsed(const std::string& languageCode);

    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    SimValue<std::set<std::string>> languagesUsed_;
    SimStateFields lasting_{"speechSynthesis"};
};

}  // namespace platform::sim
