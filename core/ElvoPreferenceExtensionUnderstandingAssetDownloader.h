#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/AssetFooterStatusDelegate.h"
#include "platform/services/UnderstandingAssets.h"

namespace elvo {

// Keeps the assistant's understanding assets downloading while the pane is in use, and turns the
// platform's asset state into the footer text of the on-device processing footer. Each download
// attempt runs on the main queue one second after it is asked for; attempts are not coalesced.
class ElvoPreferenceExtensionUnderstandingAssetDownloader
    : public platform::services::UnderstandingAssetDelegate,
      public std::enable_shared_from_this<ElvoPreferenceExtensionUnderstandingAssetDownloader> {
  public:
    static std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader> create();
    ElvoPreferenceExtensionUnderstandingAssetDownloader(
        const ElvoPreferenceExtensionUnderstandingAssetDownloader&) = delete;
    ElvoPreferenceExtensionUnderstandingAssetDownloader& operator=(
        const ElvoPreferenceExtensionUnderstandingAssetDownloader&) = delete;

    // The footer delegate, held weakly.
    void setDelegate(std::weak_ptr<AssetFooterStatusDelegate> delegate) {
        _assetFooterDelegate = std::move(delegate);
    }
    std::shared_ptr<AssetFooterStatusDelegate> assetFooterDelegate() const {
        return _assetFooterDelegate.lock();
    }
    void setAssetFooterDelegate(std::weak_ptr<AssetFooterStatusDelegate> delegate) {
        setDelegate(std::move(delegate));
    }

    // Makes the platform's utilities on the first call, then asks for a download attempt.
    void beginAssetDownloading();

    // The platform's callbacks.
    void assistantLanguageDidChange(const std::optional<std::string>& language) override;
    void assistantEnabledDidChange(bool enabled) override;
    void handleAssetStatusUpdated() override;

    // The footer text for an asset state; empty for states the footer does not mention.
    static std::string footerText(std::int64_t state);

  private:
    ElvoPreferenceExtensionUnderstandingAssetDownloader() = default;
    void _attemptToDownloadElvoAssets();

    std::shared_ptr<platform::services::UnderstandingAssetUtilities> _assetUtilities;
    std::weak_ptr<AssetFooterStatusDelegate> _assetFooterDelegate;
};

}  // namespace elvo
