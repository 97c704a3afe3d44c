/*
 * Hands out preview players that append what they play to the list of the service that made them,
 * tagged with the mode they were made for. A player refers to its service weakly, so it can
 * outlive it.
 */
#include "platform/sim/SimVoicePreview.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

class SimVoicePreview::Player : public services::VoicePreviewPlayer {
  public:
    Player(std::weak_ptr<SimVoicePreview> service, std::int64_t mode)
        : service_(std::move(service)), mode_(mode) {}

    void playPreview(const services::AssistantVoice& voice, Completion completion) override {
        recordServiceCall("VoicePreviewPlayer", "playPreview", voice);
        auto service = service_.lock();
        if (service) {
            service->plays_.push_back({mode_, voice});
        }
        // The completion runs before playPreview returns, after the play is listed, and gets false
        // if the service is gone.
        if (completion) {
            completion(service != nullptr);
        }
    }

  private:
    std::weak_ptr<SimVoicePreview> service_;
    std::int64_t mode_;
};

std::shared_ptr<services::VoicePreviewPlayer> SimVoicePreview::makePlayer(std::int64_t mode) {
    recordServiceCall("VoicePreviewPlayers", "makePlayer", mode);
    return std::make_shared<Player>(weak_from_this(), mode);
}

}  // namespace platform::sim
