#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services/TriggerPhrasePreferences.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The trigger-phrase service, from the profile's "triggerPhrases":
//   {"preferredPhraseTypes": {"0": 0, "3": 1}, "compactPhraseLanguages": ["en-US"]}
// Preferred types are kept per device type (0 this device, 3 remote displays, ...); a device type
// not listed prefers the full phrase (0).
class SimTriggerPhrasePreferences : public services::TriggerPhrasePreferences {
  public:
    SimTriggerPhrasePreferences(const ProfileSection& profile,
                                std::shared_ptr<SimNotifier> notifier);

    std::int64_t preferredPhraseType(std::int64_t deviceType,
                                     const std::optional<std::string>& endpointID) const override;
    void setPreferredPhraseType(std::int64_t phraseType, const std::optional<std::string>& sender,
                                std::int64_t deviceType,
                                const std::optional<std::string>& endpointID) override;
    bool isCompactPhraseAvailable(const std::optional<std::string>& language) const override;

    void setCompactPhraseLanguages(std::set<std::string> languages);
    int writeCount() const { return writeCount_.get(); }
    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    std::shared_ptr<SimNotifier> notifier_;
    SimValue<std::map<std::int64_t, std::int64_t>> preferredTypes_;
    SimValue<std::set<std::string>> compactPhraseLanguages_;
    SimValue<int> writeCount_{0};
    SimStateFields lasting_{"triggerPhrases"};
};

}  // namespace platform::sim
