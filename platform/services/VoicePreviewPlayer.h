#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "platform/services/AssistantVoice.h"

namespace platform::services {

// Plays a short sample of a voice.
class VoicePreviewPlayer {
  public:
    using Completion = std::function<void(bool played)>;

    virtual ~VoicePreviewPlayer() = default;
    // The completion may be empty.
    virtual void playPreview(const AssistantVoice& voice, Completion completion) = 0;

    // A player for the given preview mode.
    static std::shared_ptr<VoicePreviewPlayer> make(std::int64_t mode);
};

// Makes preview players.
class VoicePreviewPlayers {
  public:
    virtual ~VoicePreviewPlayers() = default;
    virtual std::shared_ptr<VoicePreviewPlayer> makePlayer(std::int64_t mode) = 0;
};

inline std::shared_ptr<VoicePreviewPlayer> VoicePreviewPlayer::make(std::int64_t mode) {
    return platform::service<VoicePreviewPlayers>()->makePlayer(mode);
}

}  // namespace platform::services
