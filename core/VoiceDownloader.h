#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/AssistantVoice.h"
#include "platform/services/VoiceAssets.h"

namespace elvo {

// Finds the speech-synthesis asset of a voice, tells whether it is installed, downloads it with
// progress and cancels downloads. One real download (the selected voice) and one optimistic
// download (a voice being previewed) are tracked at a time. Called on the main thread; the slots
// are written there only.
class VoiceDownloader : public std::enable_shared_from_this<VoiceDownloader> {
  public:
    using AssistantVoice = platform::services::AssistantVoice;
    // A fraction from 0 to 1 while the download runs (0 when it is requested); nothing when there
    // is nothing more to wait for (installed already, finished, or failed).
    using ProgressHandler = std::function<void(std::optional<float> progress)>;

    static std::shared_ptr<VoiceDownloader> create();
    VoiceDownloader(const VoiceDownloader&) = delete;
    VoiceDownloader& operator=(const VoiceDownloader&) = delete;

    void downloadVoice(const AssistantVoice& voice, bool optimisticDownloadForVoicePreview,
                       ProgressHandler progressHandler);
    bool isVoiceLocallyAvailable(const std::optional<AssistantVoice>& voice) const;
    // Asks the platform to cancel both downloads; the slots clear when the platform completes.
    void cancelAllOngoingVoiceDownloads();
    void cancelOptimisticVoiceDownload();

    // The voices of the running downloads, for tests and diagnostics.
    const std::optional<AssistantVoice>& downloadingVoice() const { return downloadingVoice_; }
    const std::optional<AssistantVoice>& optimisticDownloadForPreviewingVoice() const {
        return optimisticDownloadForPreviewingVoice_;
    }

  private:
    VoiceDownloader();
    std::shared_ptr<platform::services::VoiceAsset> ttsAssetForVoiceInfo(
        const AssistantVoice& voice) const;
    void cancelOngoingVoiceDownload(const std::optional<AssistantVoice>& downloadingVoice);
    static bool isSameVoice(const std::optional<AssistantVoice>& voice,
                            const std::optional<AssistantVoice>& as);
    void startDownload(const AssistantVoice& voice, bool optimistic,
                       std::shared_ptr<platform::services::VoiceAsset> asset,
                       ProgressHandler handler);
    void downloadDidComplete(const AssistantVoice& voice);

    std::optional<AssistantVoice> downloadingVoice_;
    std::optional<AssistantVoice> optimisticDownloadForPreviewingVoice_;
    std::unique_ptr<platform::services::SpeechSynthesisSession> ttsSession_;
};

}  // namespace elvo
