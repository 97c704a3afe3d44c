#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services/VoicePreviewPlayer.h"

namespace platform::sim {

// Voice previews: every player records what it played, and completes at once. Main thread only.
class SimVoicePreview : public services::VoicePreviewPlayers,
                        public std::enable_shared_from_this<SimVoicePreview> {
  public:
    struct Play {
        std::int64_t mode;
        services::AssistantVoice voice;
    };

    std::shared_ptr<services::VoicePreviewPlayer> makePlayer(std::int64_t mode) override;
    const std::vector<Play>& plays() const { return plays_; }

  private:
    class Player;
    std::vector<Play> plays_;
};

}  // namespace platform::sim
