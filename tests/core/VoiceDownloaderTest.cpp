/*
 * Runs a VoiceDownloader against the simulated device's voice assets and checks what it leaves
 * behind: the values given to progress handlers, the slots for the real download and the preview,
 * and the log. Handlers receive fractions from 0 to 1 and then an empty value as the end mark. The
 * fixture puts the device in manual mode, so a download moves only when a test calls
 * reportProgress or finishDownload, and the queue must run before the result shows. The last test
 * keeps the default mode and advances the clock instead.
 */
#include "core/VoiceDownloader.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {

using elvo::VoiceDownloader;
using platform::services::AssistantVoice;
using Progress = std::vector<std::optional<float>>;

const AssistantVoice kAaron{"Aaron", "en-US"};    // installed
const AssistantVoice kNicky{"Nicky", "en-US"};    // 200 units, not installed
const AssistantVoice kMartha{"Martha", "en-GB"};  // 180 units, not installed

class VoiceDownloaderTest : public ::testing::Test {
  protected:
    VoiceDownloaderTest() : test_(nlohmann::json{{"voiceDownloads", {{"mode", "manual"}}}}) {}

    // The handler keeps a reference to `into`, so the vector must outlive every queue turn that
    // may still report.
    VoiceDownloader::ProgressHandler recorder(Progress& into) {
        return [&into](std::optional<float> value) { into.push_back(value); };
    }
    platform::sim::SimVoiceAssets& assets() { return test_.device().voiceAssets(); }
    // Dereferences both optionals, so the voice must have a name and a language code.
    static platform::sim::SimVoiceAssets::Key key(const AssistantVoice& voice) {
        return {*voice.name, *voice.languageCode};
    }
    std::vector<std::string> lines() { return test_.log().messages("com.ostrel.elvo"); }

    // create() takes no platform, yet its session opens on this device, so test_ is declared
    // first: it is built before the downloader and destroyed after it.
    elvo::testing::TestPlatform test_;
    std::shared_ptr<VoiceDownloader> downloader_ = VoiceDownloader::create();
};

TEST_F(VoiceDownloaderTest, AnInstalledVoiceReportsNothingToWaitForOnce) {
    Progress progress;
    downloader_->downloadVoice(kAaron, false, recorder(progress));
    test_.runUntilIdle();
    // The end mark comes alone, without the leading 0.0 that a started download reports.
    EXPECT_EQ(progress, Progress{std::nullopt});
    EXPECT_EQ(assets().downloadsStarted(), 0);
    EXPECT_EQ(
        lines(),
        (std::vector<std::string>{
            "ttsAssetForVoiceInfo(_:) #settings #voiceDownloads TTSAsset for en-US + Aaron -> "
            "VoiceAsset(neural, Aaron, en-US)",
            "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
            "#voiceDownloads Is VoiceAsset(neural, Aaron, en-US) locally available: true"}));
}

TEST_F(VoiceDownloaderTest, AVoiceWithoutAssetOrNameGetsNoHandlerCall) {
    Progress progress;
    downloader_->downloadVoice({"Zed", "en-US"}, false, recorder(progress));
    EXPECT_EQ(lines().back(),
              "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
              "#voiceDownloads "
              "Could not find voice asset for AssistantVoice(name: Zed, languageCode: en-US)");
    test_.log().clear();
    // A voice lacking either half is dropped before the asset lookup, so not even a log line
    // appears, for a real request or a preview.
    downloader_->downloadVoice({std::nullopt, "en-US"}, false, recorder(progress));
    downloader_->downloadVoice({"Aaron", std::nullopt}, true, recorder(progress));
    test_.runUntilIdle();
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(VoiceDownloaderTest, ARealDownloadReportsProgressAndEndsWithNothing) {
    Progress progress;
    downloader_->downloadVoice(kNicky, false, recorder(progress));
    // The 0.0 and the slot are both set within the call, before any queue turn; a second request
    // in the same turn relies on that to see the download.
    EXPECT_EQ(progress, Progress{0.0f});
    EXPECT_EQ(downloader_->downloadingVoice(), kNicky);
    test_.runUntilIdle();
    EXPECT_EQ(assets().downloadsStarted(), 1);

    // Nicky has 200 units, so 50 is reported as 50/200 = 0.25 and 100 as 0.5.
    assets().reportProgress(key(kNicky), 50);
    test_.runUntilIdle();
    assets().reportProgress(key(kNicky), 100);
    test_.runUntilIdle();
    assets().finishDownload(key(kNicky));
    test_.runUntilIdle();
    EXPECT_EQ(progress, (Progress{0.0f, 0.25f, 0.5f, std::nullopt}));
    EXPECT_EQ(downloader_->downloadingVoice(), std::nullopt);
    EXPECT_TRUE(downloader_->isVoiceLocallyAvailable(kNicky));

    auto all = lines();
    EXPECT_NE(
        std::find(
            all.begin(), all.end(),
            "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
            "#voiceDownloads VoiceAsset(neural, Nicky, en-US) progress - 50/200. Left -  150.0"),
        all.end());
    // The trailing flag tells whether the download ended with an error: false here, true in the
    // failed case below.
    EXPECT_NE(
        std::find(all.begin(), all.end(),
                  "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
                  "#voiceDownloads Completion for VoiceAsset(neural, Nicky, en-US): false"),
        all.end());
}

TEST_F(VoiceDownloaderTest, TwoRequestsInOneTurnStartOneDownload) {
    Progress first, second;
    downloader_->downloadVoice(kNicky, false, recorder(first));
    downloader_->downloadVoice(kNicky, false, recorder(second));
    test_.runUntilIdle();
    EXPECT_EQ(assets().downloadsStarted(), 1);
    EXPECT_EQ(first, Progress{0.0f});
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(lines().back(),
              "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
              "#voiceDownloads "
              "Download for AssistantVoice(name: Nicky, languageCode: en-US) already underway");

    downloader_->downloadVoice(kNicky, true, recorder(second));  // a preview of the real download
    downloader_->downloadVoice(kMartha, true, recorder(second));
    downloader_->downloadVoice(kMartha, true, recorder(second));  // already previewing
    test_.runUntilIdle();
    EXPECT_EQ(assets().downloadsStarted(), 2);
    // One 0.0 for three requests: it comes from Martha's first preview, since the preview of Nicky
    // finds the real download and the repeat finds its own.
    EXPECT_EQ(second, Progress{0.0f});
    EXPECT_EQ(lines().back(),
              "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
              "#voiceDownloads "
              "Optimistic download for AssistantVoice(name: Martha, languageCode: en-GB) already "
              "underway");
}

TEST_F(VoiceDownloaderTest, ANewPreviewCancelsTheEarlierPreviewFirst) {
    Progress a, b;
    downloader_->downloadVoice(kNicky, true, recorder(a));
    test_.runUntilIdle();
    downloader_->downloadVoice(kMartha, true, recorder(b));
    // The cancel is requested in the call, yet Nicky's completion arrives in a later turn, when
    // the slot already holds Martha. A completion must therefore compare voices before it empties
    // the slot.
    EXPECT_EQ(assets().cancelsRequested(), 1);
    EXPECT_EQ(downloader_->optimisticDownloadForPreviewingVoice(), kMartha);
    test_.runUntilIdle();
    EXPECT_EQ(assets().downloadsStarted(), 2);
    EXPECT_FALSE(assets().isDownloading(key(kNicky)));
    EXPECT_EQ(a, (Progress{0.0f, std::nullopt}));  // the cancelled download completes
    EXPECT_EQ(b, Progress{0.0f});
    // The cancelled preview's completion found another voice in the slot and left it.
    EXPECT_EQ(downloader_->optimisticDownloadForPreviewingVoice(), kMartha);
}

TEST_F(VoiceDownloaderTest, SelectingThePreviewedVoiceUpgradesItsDownload) {
    Progress preview, real;
    downloader_->downloadVoice(kNicky, true, recorder(preview));
    test_.runUntilIdle();
    // The running download is kept and only its slot changes from preview to real. The first
    // handler goes on receiving reports and the new one is never called, so a caller must not wait
    // for it.
    downloader_->downloadVoice(kNicky, false, recorder(real));
    EXPECT_EQ(downloader_->downloadingVoice(), kNicky);
    EXPECT_EQ(downloader_->optimisticDownloadForPreviewingVoice(), std::nullopt);
    assets().reportProgress(key(kNicky), 100);
    assets().finishDownload(key(kNicky));
    test_.runUntilIdle();
    EXPECT_EQ(assets().downloadsStarted(), 1);
    EXPECT_EQ(preview, (Progress{0.0f, 0.5f, std::nullopt}));
    EXPECT_TRUE(real.empty());
    EXPECT_EQ(downloader_->downloadingVoice(), std::nullopt);
}

TEST_F(VoiceDownloaderTest, ARealDownloadOfAnotherVoiceCancelsTheFirst) {
    Progress a, b;
    downloader_->downloadVoice(kNicky, false, recorder(a));
    test_.runUntilIdle();
    // Clearing here makes index 1 below the second line of the replacing call.
    test_.log().clear();
    downloader_->downloadVoice(kMartha, false, recorder(b));
    EXPECT_EQ(assets().cancelsRequested(), 1);
    EXPECT_EQ(lines()[1],
              "cancelOngoingVoiceDownload(downloadingVoice:) #settings #voiceDownloads Cancelling "
              "download for "
              "VoiceAsset(neural, Nicky, en-US)");
    test_.runUntilIdle();
    EXPECT_EQ(a, (Progress{0.0f, std::nullopt}));
    EXPECT_EQ(downloader_->downloadingVoice(), kMartha);
}

TEST_F(VoiceDownloaderTest, AFailedDownloadEndsLikeAFinishedOneButStaysUninstalled) {
    Progress progress;
    downloader_->downloadVoice(kNicky, false, recorder(progress));
    test_.runUntilIdle();
    assets().finishDownload(key(kNicky), "no space");
    test_.runUntilIdle();
    // The handler sees the same end mark as for success; isVoiceLocallyAvailable, checked below,
    // tells the two apart.
    EXPECT_EQ(progress, (Progress{0.0f, std::nullopt}));
    EXPECT_EQ(lines().back(),
              "downloadVoice(_:optimisticDownloadForVoicePreview:progressHandler:) #settings "
              "#voiceDownloads "
              "Completion for VoiceAsset(neural, Nicky, en-US): true");
    EXPECT_FALSE(downloader_->isVoiceLocallyAvailable(kNicky));
}

// One device report and the fraction the handler should hear for it after the initial 0.0.
struct FractionCase {
    std::int64_t received;
    std::int64_t total;
    float reported;
};

class ProgressFractionTest : public VoiceDownloaderTest,
                             public ::testing::WithParamInterface<FractionCase> {};

TEST_P(ProgressFractionTest, StaysWithinZeroAndOne) {
    Progress progress;
    downloader_->downloadVoice(kNicky, false, recorder(progress));
    test_.runUntilIdle();
    // The total passed here replaces Nicky's 200 units for this report, so a row can supply zero.
    assets().reportProgress(key(kNicky), GetParam().received, GetParam().total);
    test_.runUntilIdle();
    EXPECT_EQ(progress, (Progress{0.0f, GetParam().reported}));
}

// A total of 0 gives 0.0 in both of its rows instead of an infinite or undefined quotient.
// Otherwise the quotient is clamped: 9/4 = 2.25 becomes 1.0 and -3/4 becomes 0.0.
INSTANTIATE_TEST_SUITE_P(Reports, ProgressFractionTest,
                         ::testing::Values(FractionCase{1, 4, 0.25f}, FractionCase{0, 0, 0.0f},
                                           FractionCase{5, 0, 0.0f}, FractionCase{9, 4, 1.0f},
                                           FractionCase{-3, 4, 0.0f}, FractionCase{4, 4, 1.0f}));

TEST_F(VoiceDownloaderTest, CancellingWithNothingRunningDoesNothing) {
    downloader_->cancelAllOngoingVoiceDownloads();
    downloader_->cancelOptimisticVoiceDownload();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(assets().cancelsRequested(), 0);
    EXPECT_FALSE(downloader_->isVoiceLocallyAvailable(std::nullopt));
    EXPECT_TRUE(lines().empty());
}

TEST_F(VoiceDownloaderTest, CancelAllAsksForBothButLeavesTheSlotsToTheCompletions) {
    Progress a, b;
    downloader_->downloadVoice(kNicky, false, recorder(a));
    // A preview leaves a real download of another voice running, so both slots are filled at once.
    downloader_->downloadVoice(kMartha, true, recorder(b));
    test_.runUntilIdle();
    downloader_->cancelAllOngoingVoiceDownloads();
    EXPECT_EQ(assets().cancelsRequested(), 2);
    // The slots still name both voices after the cancel; each empties when its own completion
    // arrives in a later turn.
    EXPECT_EQ(downloader_->downloadingVoice(), kNicky);
    EXPECT_EQ(downloader_->optimisticDownloadForPreviewingVoice(), kMartha);
    test_.runUntilIdle();
    EXPECT_EQ(downloader_->downloadingVoice(), std::nullopt);
    EXPECT_EQ(downloader_->optimisticDownloadForPreviewingVoice(), std::nullopt);
    EXPECT_EQ(a.back(), std::nullopt);
    EXPECT_EQ(b.back(), std::nullopt);
}

TEST_F(VoiceDownloaderTest, ACompletionAfterTheDownloaderIsGoneCallsNothing) {
    Progress progress;
    downloader_->downloadVoice(kNicky, false, recorder(progress));
    test_.runUntilIdle();
    // This drops the last reference, which closes the session on the device. The completion that
    // follows finds no downloader, so `progress` gets no end mark.
    downloader_.reset();
    EXPECT_EQ(test_.device().voiceAssets().openSessions(), 0);
    assets().finishDownload(key(kNicky));
    test_.runUntilIdle();
    EXPECT_EQ(progress, Progress{0.0f});
}

TEST(VoiceDownloaderAutomaticTest, TheDefaultDeviceDownloadsInStepsOverTime) {
    elvo::testing::TestPlatform test;
    auto downloader = VoiceDownloader::create();
    EXPECT_EQ(test.device().voiceAssets().openSessions(), 1);
    Progress progress;
    downloader->downloadVoice(kNicky, false,
                              [&](std::optional<float> value) { progress.push_back(value); });
    // Running the queue does not move the clock, so only the 0.0 is there until advance(), whose
    // two seconds cover four quarter steps and the end mark.
    test.runUntilIdle();
    EXPECT_EQ(progress, Progress{0.0f});
    test.advance(2.0);
    EXPECT_EQ(progress, (Progress{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, std::nullopt}));
    EXPECT_TRUE(downloader->isVoiceLocallyAvailable(kNicky));
}

}  // namespace
