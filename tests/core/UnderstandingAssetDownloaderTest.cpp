/*
 * Follows the asset downloader from a begin call to the download request and the footer text. The
 * first begin starts the platform observers, and every begin schedules a request for one second
 * later on the simulated clock, which the tests move with advance. A change of the asset state
 * comes back through an observer and reaches the delegate as a footer text once the queue has run.
 * A new language or a switch to enabled schedules a further request. Neither a pending request nor
 * the downloader keeps the other side alive, so work for an object that is gone comes to nothing.
 */
#include "core/ElvoPreferenceExtensionUnderstandingAssetDownloader.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {

using elvo::ElvoPreferenceExtensionUnderstandingAssetDownloader;

// Keeps every delivered text in order, so that a repeated or unwanted delivery shows up as well as
// a wrong one.
class FooterRecorder : public elvo::AssetFooterStatusDelegate {
  public:
    void didReceiveString(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class UnderstandingAssetDownloaderTest : public ::testing::Test {
  protected:
    UnderstandingAssetDownloaderTest() { downloader_->setDelegate(footer_); }
    platform::sim::SimUnderstandingAssets& assets() { return test_.device().understandingAssets(); }
    std::vector<std::string> lines() { return test_.log().messages("com.ostrel.assistant"); }

    // Members are built in declaration order and destroyed in reverse. The platform comes first
    // because the downloader's create() takes no arguments, so the simulated device must already
    // be in place.
    elvo::testing::TestPlatform test_;
    std::shared_ptr<FooterRecorder> footer_ = std::make_shared<FooterRecorder>();
    std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader> downloader_ =
        ElvoPreferenceExtensionUnderstandingAssetDownloader::create();
};

TEST_F(UnderstandingAssetDownloaderTest, EveryBeginSchedulesItsOwnAttemptOneSecondLater) {
    downloader_->beginAssetDownloading();
    test_.advance(0.5);
    downloader_->beginAssetDownloading();
    // The second begin reuses the utility and the observer of the first; only the attempt is
    // scheduled anew.
    EXPECT_EQ(assets().utilitiesMade(), 1);
    EXPECT_EQ(assets().observersStarted(), 1);
    EXPECT_EQ(assets().downloadRequests(), 0);
    // The attempts are due at 1.0 and 1.5 seconds, one second after each begin. This step reaches
    // 1.0, the next stops at 1.49, and the last 0.01 reaches 1.5.
    test_.advance(0.5);
    EXPECT_EQ(assets().downloadRequests(), 1);
    test_.advance(0.49);
    EXPECT_EQ(assets().downloadRequests(), 1);
    test_.advance(0.01);
    EXPECT_EQ(assets().downloadRequests(), 2);
    EXPECT_EQ(lines(),
              (std::vector<std::string>(2,
                                        "-[ElvoPreferenceExtensionUnderstandingAssetDownloader "
                                        "beginAssetDownloading] #settings")));
    EXPECT_EQ(test_.log().entries()[0].level, platform::log::Level::Default);
}

TEST_F(UnderstandingAssetDownloaderTest, LanguageAndEnablementChangesRetryOnlyWithAValue) {
    downloader_->beginAssetDownloading();
    // Lets the first begin's own request go out, so that later counts start from 1.
    test_.advance(1);
    test_.log().clear();

    // A missing language and a switch to disabled are logged but schedule nothing, so the count is
    // still 1 a second later.
    downloader_->assistantLanguageDidChange(std::nullopt);
    downloader_->assistantEnabledDidChange(false);
    test_.advance(1);
    EXPECT_EQ(assets().downloadRequests(), 1);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"-[ElvoPreferenceExtensionUnderstandingAssetDownloader "
                                        "assistantLanguageDidChange:] #settings "
                                        "Language (null)",
                                        "-[ElvoPreferenceExtensionUnderstandingAssetDownloader "
                                        "assistantEnabledDidChange:] #settings "
                                        "Enabled: NO"}));

    // The platform tells the downloader itself, through the observers the first begin started.
    test_.device().assistantPreferences().setLanguageCode("fr-FR");
    // Disabled first, so that enabling is a real change, with the queue drained in between so that
    // each switch is delivered by itself. The total of 3 is one request from the begin, one for
    // the language and one for enabling.
    test_.device().assistantPreferences().setAssistantEnabled(false);
    test_.runUntilIdle();
    test_.device().assistantPreferences().setAssistantEnabled(true);
    test_.runUntilIdle();
    test_.advance(1);
    EXPECT_EQ(assets().downloadRequests(), 3);
    EXPECT_EQ(lines().back(),
              "-[ElvoPreferenceExtensionUnderstandingAssetDownloader assistantEnabledDidChange:] "
              "#settings Enabled: YES");
}

struct FooterCase {
    std::int64_t state;
    const char* key;  // "" for the empty text
};

class FooterTextTest : public UnderstandingAssetDownloaderTest,
                       public ::testing::WithParamInterface<FooterCase> {};

TEST_P(FooterTextTest, MapsTheAssetStateToTheFooterAndAlwaysDeliversIt) {
    downloader_->beginAssetDownloading();
    // The begin must come first, since it starts the observer that sees this change. The clock is
    // not advanced, so no download request goes out and alters the state.
    assets().setState(GetParam().state);
    test_.runUntilIdle();
    std::string expected = *GetParam().key ? platform::foundation::localized(GetParam().key) : "";
    // Expects exactly one delivery, even when the text is empty; a skipped delivery would leave
    // the list empty and fail.
    EXPECT_EQ(footer_->texts, std::vector<std::string>{expected});
    if (*GetParam().key) {
        EXPECT_NE(expected, GetParam().key);  // the table has the text
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, FooterTextTest,
    ::testing::Values(FooterCase{2, "ASK_ELVO_ASSET_DOWNLOAD_FOOTER_TEXT_DESKO"},
                      FooterCase{4, "ASK_ELVO_ASSET_DOWNLOAD_FOOTER_TEXT_DESKO"},
                      FooterCase{3, "ASK_ELVO_ONDEVICE_ASSET_DOWNLOADING_FOOTER_TEXT"},
                      FooterCase{6, "ASK_ELVO_OUT_OF_SPACE_FOOTER_TEXT_DESKO"}, FooterCase{5, ""},
                      FooterCase{0, ""}, FooterCase{7, ""}));

TEST_F(UnderstandingAssetDownloaderTest, ADownloadRequestMovesAReadyStateToDownloading) {
    // Set before the begin, when nothing is observing yet, so the footer text for state 2 is never
    // recorded. Only the move to 3, caused by the request, is.
    assets().setState(2);
    downloader_->beginAssetDownloading();
    test_.advance(1);
    EXPECT_EQ(assets().state(), 3);
    EXPECT_EQ(footer_->texts, std::vector<std::string>{platform::foundation::localized(
                                  "ASK_ELVO_ONDEVICE_ASSET_DOWNLOADING_FOOTER_TEXT")});
}

TEST_F(UnderstandingAssetDownloaderTest, NothingIsDeliveredOrAttemptedForThoseThatAreGone) {
    downloader_->beginAssetDownloading();
    // The fixture's pointer is the only owner of the recorder, because the downloader holds its
    // delegate weakly.
    footer_.reset();
    assets().setState(3);
    test_.runUntilIdle();  // the text is computed, and reaches nobody

    downloader_->beginAssetDownloading();
    // The clock has not moved since the first begin, so two attempts are pending here, and neither
    // may send a request once the downloader is gone.
    downloader_.reset();
    test_.advance(1);
    EXPECT_EQ(assets().downloadRequests(), 0);
}

}  // namespace
