#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

enum class VoiceAssetType { neuralVoice, compactVoice };

// Properties a voice asset is matched by, with the platform's raw values.
enum class TTSAssetProperty : std::int64_t { name = 0, language = 1 };

// The speech-synthesis asset of one voice. Progress and completion arrive on threads of the
// service's choosing.
class VoiceAsset {
  public:
    // Units received, units in all, and what the service estimates is left.
    using Progress =
        std::function<void(std::int64_t received, std::int64_t total, double remaining)>;
    using Completion = std::function<void(std::optional<ServiceError> error)>;

    virtual ~VoiceAsset() = default;
    virtual bool isLocallyAvailable() const = 0;
    // Completes once, also after a cancel (with an error then).
    virtual void download(const std::optional<std::string>& reservation, bool useBattery,
                          Progress progress, Completion completion) = 0;
    virtual void cancelDownload(Completion completion) = 0;
    // "VoiceAsset(neural, Aaron, en-US)"
    virtual std::string description() const = 0;

    // The first asset of the kinds, in order, whose properties match, or nothing.
    static std::shared_ptr<VoiceAsset> bestAsset(
        const std::vector<VoiceAssetType>& ofTypes,
        const std::map<TTSAssetProperty, std::string>& matching);
};

// A session with the speech-synthesis daemon; it lasts as long as this object.
class SpeechSynthesisSession {
  public:
    virtual ~SpeechSynthesisSession() = default;
};

// The speech-synthesis service: its sessions and its voice assets. Thread-safe.
class SpeechSynthesisService {
  public:
    virtual ~SpeechSynthesisService() = default;
    virtual std::unique_ptr<SpeechSynthesisSession> openSession() = 0;
    virtual std::shared_ptr<VoiceAsset> bestAsset(
        const std::vector<VoiceAssetType>& ofTypes,
        const std::map<TTSAssetProperty, std::string>& matching) = 0;

    static std::shared_ptr<SpeechSynthesisService> shared() {
        return platform::service<SpeechSynthesisService>();
    }
};

inline std::shared_ptr<VoiceAsset> VoiceAsset::bestAsset(
    const std::vector<VoiceAssetType>& ofTypes,
    const std::map<TTSAssetProperty, std::string>& matching) {
    return SpeechSynthesisService::shared()->bestAsset(ofTypes, matching);
}

}  // namespace platform::services
