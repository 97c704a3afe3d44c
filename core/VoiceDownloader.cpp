/*
 * Turns a voice into its speech asset and tracks at most two downloads, one real and one for a
 * preview. A request is first compared with both slots, which either ends it, moves the preview
 * into the real slot, or asks for the older download of its own kind to be cancelled. Only then is
 * the asset looked up and, when it is not installed, fetched through the background executor.
 * Progress and completion hop back to the main queue, where the slot is cleared before the handler
 * hears the end. Cancelling leaves the slots set; they empty only through a completion or an
 * upgrade.
 */
#include "core/VoiceDownloader.h"

#include <algorithm>
#include <utility>

#include "core/Describe.h"
#include "core/Log.h"
#include "platform/Platform.h"

namespace elvo {

using platform::services::TTSAssetProperty;
using platform::services::VoiceAsset;
using platform::services::VoiceAssetType;

namespace {

constexpr std::string_view kDownloadVoice =
    "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:)";

void logDownloads(std::string_view function, const std::string& message) {
    Log::info({Log::LogType::settings, Log::LogType::voiceDownloads}, function, message);
}

std::string describeAsset(const std::shared_ptr<VoiceAsset>& asset) {
    return asset ? asset->description() : std::string("nil");
}

// received / total, kept within 0 to 1; a download of no units has made no progress.
float fraction(std::int64_t received, std::int64_t total) {
    // Without this guard 0 / 0 would give NaN, which clamp does not mend. With a real total, 50 of
    // 200 gives 0.25, while 300 of 200 gives 1.5 and is held at 1.
    if (total <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(received) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace

// The constructor is private, so make_shared cannot reach it. A shared owner is required:
// startDownload relies on weak_from_this to find the downloader again when a download ends.
std::shared_ptr<VoiceDownloader> VoiceDownloader::create() {
    return std::shared_ptr<VoiceDownloader>(new VoiceDownloader());
}

VoiceDownloader::VoiceDownloader()
    : ttsSession_(platform::services::SpeechSynthesisService::shared()->openSession()) {}

// A missing voice, or one without a name or language, equals nothing, not even another such voice.
// An empty slot therefore never counts as a download underway.
bool VoiceDownloader::isSameVoice(const std::optional<AssistantVoice>& voice,
                                  const std::optional<AssistantVoice>& as) {
    return voice && as && voice->name && voice->languageCode && as->name && as->languageCode &&
           *voice->name == *as->name && *voice->languageCode == *as->languageCode;
}

// Asks the platform afresh on each call and stores nothing. Null means that the voice lacks a name
// or language or that no asset matched, so callers check before use.
std::shared_ptr<VoiceAsset> VoiceDownloader::ttsAssetForVoiceInfo(
    const AssistantVoice& voice) const {
    if (!voice.languageCode || !voice.name) {
        logDownloads("ttsAssetForVoiceInfo(_:)",
                     "Unexpected language or name specified by " + voice.description());
        return nullptr;
    }
    auto asset = VoiceAsset::bestAsset(
        {VoiceAssetType::neuralVoice, VoiceAssetType::compactVoice},
        {{TTSAssetProperty::language, *voice.languageCode}, {TTSAssetProperty::name, *voice.name}});
    logDownloads("ttsAssetForVoiceInfo(_:)", "TTSAsset for " + *voice.languageCode + " + " +
                                                 *voice.name + " -> " + describeAsset(asset));
    return asset;
}

void VoiceDownloader::downloadVoice(const AssistantVoice& voice,
                                    bool optimisticDownloadForVoicePreview,
                                    ProgressHandler progressHandler) {
    // A voice without both parts could never match a slot later, so it is dropped here and its
    // handler is not called.
    if (!voice.name || !voice.languageCode) {
        return;
    }
    // At most one of these is true: a preview of the voice in the real slot starts nothing, and a
    // real request for the previewed voice takes its download over.
    bool isRealDownload = isSameVoice(voice, downloadingVoice_);
    bool isPreviewDownload = isSameVoice(voice, optimisticDownloadForPreviewingVoice_);

    if (!optimisticDownloadForVoicePreview) {
        if (isRealDownload) {
            logDownloads(kDownloadVoice,
                         "Download for " + voice.description() + " already underway");
            return;
        }
        if (isPreviewDownload) {
            // The preview download goes on as the real one, reporting to its own handler.
            logDownloads(kDownloadVoice,
                         "Upgrading " + voice.description() + " from optimistic download");
            // The old real download is cancelled while its slot still names it. The exchange then
            // fills that slot and empties the preview slot, so cancelOptimisticVoiceDownload no
            // longer reaches the upgraded download.
            cancelOngoingVoiceDownload(downloadingVoice_);
            downloadingVoice_ = std::exchange(optimisticDownloadForPreviewingVoice_, std::nullopt);
            return;
        }
        cancelOngoingVoiceDownload(downloadingVoice_);
    } else {
        if (isPreviewDownload) {
            logDownloads(kDownloadVoice,
                         "Optimistic download for " + voice.description() + " already underway");
            return;
        }
        // The earlier preview is cancelled before the real slot is considered, because it is
        // superseded even if nothing new starts. With A in preview and B downloading for real,
        // previewing B stops A and returns below.
        cancelOngoingVoiceDownload(optimisticDownloadForPreviewingVoice_);
        if (isRealDownload) {
            logDownloads(kDownloadVoice,
                         "Download for " + voice.description() + " already underway");
            return;
        }
    }

    auto asset = ttsAssetForVoiceInfo(voice);
    if (!asset) {
        logDownloads(kDownloadVoice, "Could not find voice asset for " + voice.description());
        return;
    }
    bool installed = asset->isLocallyAvailable();
    logDownloads(kDownloadVoice,
                 "Is " + asset->description() + " locally available: " + describe(installed));
    // An installed voice takes no slot: the handler hears the end at once, within this call.
    if (installed) {
        progressHandler(std::nullopt);
        return;
    }
    // Reported before the task is posted, so 0 comes ahead of any fraction. It must also stay
    // above the call below, which moves the handler away.
    progressHandler(0.0f);
    startDownload(voice, optimisticDownloadForVoicePreview, std::move(asset),
                  std::move(progressHandler));
}

void VoiceDownloader::startDownload(const AssistantVoice& voice, bool optimistic,
                                    std::shared_ptr<VoiceAsset> asset, ProgressHandler handler) {
    // Recorded here, before the task starts, so that a second request for the same voice in the
    // same turn finds it already underway.
    (optimistic ? optimisticDownloadForPreviewingVoice_ : downloadingVoice_) = voice;

    // Held weakly so that a running download does not keep the downloader alive. The description
    // is taken now because the asset itself is moved into the background task.
    std::weak_ptr<VoiceDownloader> weak = weak_from_this();
    auto description = asset->description();
    VoiceAsset::Progress progress = [handler, description](std::int64_t received,
                                                           std::int64_t total, double remaining) {
        logDownloads(kDownloadVoice, description + " progress - " + std::to_string(received) + "/" +
                                         std::to_string(total) + ". Left -  " +
                                         describeReal(remaining));
        float done = fraction(received, total);
        // Only the handler and the fraction are needed here, so progress is still delivered after
        // the downloader is gone, unlike the completion.
        platform::mainQueue().async([handler, done] { handler(done); });
    };
    VoiceAsset::Completion completion =
        [weak, voice, handler, description](std::optional<platform::services::ServiceError> error) {
            logDownloads(kDownloadVoice,
                         "Completion for " + description + ": " + describe(error.has_value()));
            // The slots are written on the main queue only, hence the hop. The slot is cleared
            // before the handler runs, so a handler that requests the same voice again is not
            // turned away as already underway. Success and failure both end in nothing; only the
            // presence of an error is logged.
            platform::mainQueue().async([weak, voice, handler] {
                auto downloader = weak.lock();
                if (!downloader) {
                    return;
                }
                downloader->downloadDidComplete(voice);
                handler(std::nullopt);
            });
        };
    // The lambda is mutable so that its captures can be moved on; const captures would be copied
    // instead.
    platform::background().post([asset = std::move(asset), progress = std::move(progress),
                                 completion = std::move(completion)]() mutable {
        asset->download(/*reservation=*/std::nullopt, /*useBattery=*/true, std::move(progress),
                        std::move(completion));
    });
}

// Matches by voice. Once B has replaced A and neither slot names A, the late completion of A
// changes nothing and B stays recorded. The order of the tests does not matter, since the slots
// never name the same voice.
void VoiceDownloader::downloadDidComplete(const AssistantVoice& voice) {
    if (isSameVoice(voice, optimisticDownloadForPreviewingVoice_)) {
        optimisticDownloadForPreviewingVoice_.reset();
    } else if (isSameVoice(voice, downloadingVoice_)) {
        downloadingVoice_.reset();
    }
}

bool VoiceDownloader::isVoiceLocallyAvailable(const std::optional<AssistantVoice>& voice) const {
    if (!voice) {
        return false;
    }
    auto asset = ttsAssetForVoiceInfo(*voice);
    if (!asset) {
        return false;
    }
    bool installed = asset->isLocallyAvailable();
    logDownloads("isVoiceLocallyAvailable(_:)",
                 "Is " + asset->description() + " locally available: " + describe(installed));
    return installed;
}

void VoiceDownloader::cancelOngoingVoiceDownload(
    const std::optional<AssistantVoice>& downloadingVoice) {
    if (!downloadingVoice) {
        return;
    }
    auto asset = ttsAssetForVoiceInfo(*downloadingVoice);
    logDownloads("cancelOngoingVoiceDownload(downloadingVoice:)",
                 "Cancelling download for " + describeAsset(asset));
    if (asset) {
        // The outcome of the cancel request is ignored, and the slot stays set until the
        // download's own completion reaches downloadDidComplete.
        asset->cancelDownload([](auto) {});
    }
}

void VoiceDownloader::cancelAllOngoingVoiceDownloads() {
    cancelOngoingVoiceDownload(downloadingVoice_);
    cancelOngoingVoiceDownload(optimisticDownloadForPreviewingVoice_);
}

// The real download goes on, including one that began as a preview and was upgraded.
void VoiceDownloader::cancelOptimisticVoiceDownload() {
    cancelOngoingVoiceDownload(optimisticDownloadForPreviewingVoice_);
}

}  // namespace elvo
