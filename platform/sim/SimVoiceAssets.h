#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/VoiceAssets.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimValue.h"
#include "platform/sim/SimVoiceCatalog.h"

namespace platform::sim {

// The speech-synthesis service over the shared voice catalogue (each voice's "asset"), with the
// download behaviour from the profile's "voiceDownloads":
//   {"mode": "automatic", "steps": 4, "stepSeconds": 0.5}
// In automatic mode a download reports `steps` progress steps, one every `stepSeconds` of the main
// queue's clock, and then installs the voice. In manual mode nothing happens until a test calls
// reportProgress() and finishDownload(), so a completion that never comes is simply one never
// finished. Progress and completions arrive on a background thread.
class SimVoiceAssets : public services::SpeechSynthesisService,
                       public std::enable_shared_from_this<SimVoiceAssets> {
  public:
    enum class DownloadMode { manual, automatic };
    using Key = std::pair<std::string, std::string>;  // name, language

    SimVoiceAssets(const ProfileSection& profile, std::shared_ptr<SimVoiceCatalog> catalog);

    std::unique_ptr<services::SpeechSynthesisSession> openSession() override;
    std::shared_ptr<services::VoiceAsset> bestAsset(
        const std::vector<services::VoiceAssetType>& ofTypes,
        const std::map<services::TTSAssetProperty, std::string>& matching) override;

    void setDownloadMode(DownloadMode mode) { mode_.set(mode); }
    // Reports progress to every running download of the voice; the total is the voice's units
    // unless given.
    void reportProgress(const Key& voice, std::int64_t received,
                        std::optional<std::int64_t> total = std::nullopt);
    // Ends every running download of the voice; without an error the voice is installed.
    void finishDownload(const Key& voice, std::optional<std::string> error = std::nullopt);

    bool isDownloading(const Key& voice) const;
    int downloadsStarted() const { return downloadsStarted_.get(); }
    int cancelsRequested() const { return cancelsRequested_.get(); }
    int openSessions() const { return openSessions_.get(); }

  private:
    class Asset;
    class Session;
    struct Download {
        std::uint64_t id;
        services::VoiceAsset::Progress progress;
        services::VoiceAsset::Completion completion;
    };

    void startDownload(const Key& voice, services::VoiceAsset::Progress progress,
                       services::VoiceAsset::Completion completion);
    void cancel(const Key& voice, services::VoiceAsset::Completion completion);
    void scheduleAutomaticSteps(const Key& voice, std::uint64_t id);
    std::vector<Download> takeDownloads(const Key& voice);
    bool isRunning(const Key& voice, std::uint64_t id) const;

    std::shared_ptr<SimVoiceCatalog> catalog_;
    SimValue<DownloadMode> mode_;
    int steps_;
    double stepSeconds_;
    SimValue<std::map<Key, std::vector<Download>>> running_;
    SimValue<std::uint64_t> nextId_{1};
    SimValue<int> downloadsStarted_{0};
    SimValue<int> cancelsRequested_{0};
    SimValue<int> openSessions_{0};
};

}  // namespace platform::sim
