#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/log/LogSystem.h"

namespace platform::services {

// The state of the on-device understanding assets, a platform integer: 2 ready to download,
// 3 downloading, 4 download paused, 5 installed, 6 out of space; other values say nothing the
// pane shows.
struct UnderstandingAssetStatus {
    std::int64_t state = 0;
};

// What the understanding-asset utilities report, on threads of their choosing.
class UnderstandingAssetDelegate {
  public:
    virtual ~UnderstandingAssetDelegate() = default;
    virtual void assistantLanguageDidChange(const std::optional<std::string>& language) = 0;
    virtual void assistantEnabledDidChange(bool enabled) = 0;
    virtual void handleAssetStatusUpdated() = 0;
};

// Keeps the assistant's understanding assets on the device: follows the assistant's language
// and switch once its observers run, downloads on request and reports its status.
class UnderstandingAssetUtilities {
  public:
    virtual ~UnderstandingAssetUtilities() = default;
    // Held weakly.
    virtual void setDelegate(std::weak_ptr<UnderstandingAssetDelegate> delegate) = 0;
    virtual void startObservers() = 0;
    virtual void downloadAssets() = 0;
    virtual UnderstandingAssetStatus currentAssetStatus() const = 0;

    // New utilities.
    static std::shared_ptr<UnderstandingAssetUtilities> make();
};

// Makes understanding-asset utilities.
class UnderstandingAssetService {
  public:
    virtual ~UnderstandingAssetService() = default;
    virtual std::shared_ptr<UnderstandingAssetUtilities> makeUtilities() = 0;
};

inline std::shared_ptr<UnderstandingAssetUtilities> UnderstandingAssetUtilities::make() {
    return platform::service<UnderstandingAssetService>()->makeUtilities();
}

// The assistant services' own log channel.
const log::Logger& assistantLogContext();

}  // namespace platform::services
