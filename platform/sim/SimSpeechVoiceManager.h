#pragma once

#include <vector>

#include "platform/services/SpeechVoiceManager.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The speech voice manager: keeps the assistant states it was asked to adjust the voices for.
class SimSpeechVoiceManager : public services::SpeechVoiceManager {
  public:
    void adjustDownloadedVoices(bool assistantEnabled) override {
        recordServiceCall("SpeechVoiceManager", "adjustDownloadedVoices", assistantEnabled);
        adjustments_.modify([&](std::vector<bool>& all) {
            all.push_back(assistantEnabled);
            return all.size();
        });
    }
    std::vector<bool> adjustments() const { return adjustments_.get(); }

  private:
    SimValue<std::vector<bool>> adjustments_;
};

}  // namespace platform::sim
