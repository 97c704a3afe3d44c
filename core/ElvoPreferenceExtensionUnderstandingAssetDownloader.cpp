/*
 * Requests downloads of the assistant's understanding assets and reports their state as footer
 * text. An explicit begin, a language change and a switch to enabled all end in the same delayed
 * attempt on the main queue. Status runs the other way: the platform's callback reads the current
 * state, maps it to a text and hands that to the footer delegate. beginAssetDownloading() has to
 * come first, since it makes the utilities that both paths go through.
 */
#include "core/ElvoPreferenceExtensionUnderstandingAssetDownloader.h"

#include "platform/Platform.h"
#include "platform/foundation/StringTable.h"

namespace elvo {

using platform::log::Level;
using platform::services::assistantLogContext;

namespace {

constexpr double kAttemptDelaySeconds = 1.0;

// Lines of the assistant log handle, at the default level; formatted only when it is enabled.
template <class Message>
void logDefault(Message message) {
    if (assistantLogContext().isEnabled(Level::Default)) {
        assistantLogContext().log(Level::Default, message());
    }
}

}  // namespace

std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader>
ElvoPreferenceExtensionUnderstandingAssetDownloader::create() {
    // std::make_shared cannot reach the private constructor. The object must still be owned by a
    // shared_ptr, or weak_from_this() would yield an empty pointer and delayed attempts would do
    // nothing.
    return std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader>(
        new ElvoPreferenceExtensionUnderstandingAssetDownloader());
}

void ElvoPreferenceExtensionUnderstandingAssetDownloader::beginAssetDownloading() {
    // Later calls keep the existing utilities and observers and only queue another attempt. The
    // delegate is set before the observers start, so that a callback they raise already has a
    // receiver.
    if (!_assetUtilities) {
        _assetUtilities = platform::services::UnderstandingAssetUtilities::make();
        _assetUtilities->setDelegate(weak_from_this());
        _assetUtilities->startObservers();
    }
    logDefault([] {
        return std::string(
            "-[ElvoPreferenceExtensionUnderstandingAssetDownloader beginAssetDownloading] "
            "#settings");
    });
    _attemptToDownloadElvoAssets();
}

void ElvoPreferenceExtensionUnderstandingAssetDownloader::assistantLanguageDidChange(
    const std::optional<std::string>& language) {
    logDefault([&] {
        return "-[ElvoPreferenceExtensionUnderstandingAssetDownloader assistantLanguageDidChange:] "
               "#settings "
               "Language " +
               language.value_or("(null)");
    });
    // An absent language is logged as "(null)" but starts no attempt.
    if (language) {
        _attemptToDownloadElvoAssets();
    }
}

void ElvoPreferenceExtensionUnderstandingAssetDownloader::assistantEnabledDidChange(bool enabled) {
    logDefault([&] {
        return std::string(
                   "-[ElvoPreferenceExtensionUnderstandingAssetDownloader "
                   "assistantEnabledDidChange:] #settings "
                   "Enabled: ") +
               (enabled ? "YES" : "NO");
    });
    if (enabled) {
        _attemptToDownloadElvoAssets();
    }
}

void ElvoPreferenceExtensionUnderstandingAssetDownloader::_attemptToDownloadElvoAssets() {
    std::weak_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader> weak = weak_from_this();
    platform::mainQueue().asyncAfter(kAttemptDelaySeconds, [weak] {
        auto downloader = weak.lock();
        // The queued block holds no ownership, so a downloader released during the delay is simply
        // skipped. The second test covers a callback that arrives before the utilities exist.
        if (downloader && downloader->_assetUtilities) {
            downloader->_assetUtilities->downloadAssets();
        }
    });
}

std::string ElvoPreferenceExtensionUnderstandingAssetDownloader::footerText(std::int64_t state) {
    switch (state) {
        case 2:
        case 4:
            return platform::foundation::localized("ASK_ELVO_ASSET_DOWNLOAD_FOOTER_TEXT_DESKO");
        case 3:
            return platform::foundation::localized(
                "ASK_ELVO_ONDEVICE_ASSET_DOWNLOADING_FOOTER_TEXT");
        case 6:
            return platform::foundation::localized("ASK_ELVO_OUT_OF_SPACE_FOOTER_TEXT_DESKO");
        default:
            return "";
    }
}

void ElvoPreferenceExtensionUnderstandingAssetDownloader::handleAssetStatusUpdated() {
    auto utilities = _assetUtilities;
    // Without utilities the state counts as 0, for which footerText() gives "". The delegate
    // receives that empty text too.
    std::int64_t state = utilities ? utilities->currentAssetStatus().state : 0;
    auto text = footerText(state);
    if (auto delegate = _assetFooterDelegate.lock()) {
        delegate->didReceiveString(text);
    }
}

}  // namespace elvo
