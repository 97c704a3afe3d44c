/*
 * Exercises the model-asset download that an availability provider starts when an evaluation finds
 * the assets not ready. A test scripts the simulated download service (fractions, an error,
 * whether a download finishes), lets evaluation and download proceed through harness.run(), then
 * compares log lines, published progress, the downloading flag and request counts. Once the model
 * download finishes, the engine's own asset request follows, so the log shows both stages in
 * order. A download told not to finish stays open until the test yields a fraction to it and
 * finishes it, which makes the state in mid-download observable. The last two tests call
 * downloadAssetIfNeeded directly with a completion callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimServiceError.h"
#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {
namespace {

// The trailing space belongs to the prefix: cutting off kFunction.size() characters leaves a
// message that starts at its '#'.
const std::string kFunction = "downloadAssetIfNeeded(_:) ";

// The download's own lines, in order.
std::vector<std::string> downloadLines(ProviderHarness& harness) {
    std::vector<std::string> lines;
    for (const auto& line : harness.lines()) {
        // Searching backwards from position 0 can match only at index 0, so this is a starts-with
        // test; a line that names the function further along is left out.
        if (line.rfind(kFunction, 0) == 0) {
            lines.push_back(line.substr(kFunction.size()));
        }
    }
    return lines;
}

// The outer braces become a JSON object because each inner pair starts with a string; the
// one-element list under "reasons" stays an array.
nlohmann::json assetsNotReady() {
    return {{"status", "restricted"}, {"reasons", {"assetIsNotReady"}}};
}

// The evaluation alone triggers the download here. The exact list fixes the order as well as the
// content: each fraction is logged as it comes, and the engine assets start only after "download
// finished".
TEST(ModelDownload, RelaysEveryFractionThenUpdatesTheEngineAssets) {
    ProviderHarness harness(profileWith(assetsNotReady()));
    harness.device().modelDownloads().setFractions({0.25, 0.5, 1.0});
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();

    EXPECT_EQ(downloadLines(harness), (std::vector<std::string>{
                                          "#BVS Availability: requesting asset download",
                                          "#BVS Availability: download progress: 0.25",
                                          "#BVS Availability: download progress: 0.5",
                                          "#BVS Availability: download progress: 1.0",
                                          "#BVS Availability: download finished",
                                          "#BVS ParvexDownloader: download start",
                                          "#BVS ParvexDownloader: download end",
                                      }));
    // Finishing lowers the downloading flag but leaves the last fraction published, so progress
    // still shows while the state remains asset-not-ready.
    EXPECT_EQ(provider->bvAssetDownloadingProgress(), 1.0);
    EXPECT_TRUE(provider->shouldShowDownloadProgress());
    EXPECT_FALSE(provider->bvAssetDownloading());
    auto requests = harness.device().assetSets().requests();
    // Stops the test here if nothing was requested, because requests[0] on an empty vector is
    // undefined behaviour.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].subscriber, "com.ostrel.elvo.intelligenceengine");
    EXPECT_FALSE(requests[0].subscription);
}

// A device that is not capable gets no assets. The refusal comes before a download client is made,
// so the client count stays at 0 and no progress is published.
TEST(ModelDownload, AnAvailabilityWithoutAssetsRequestsNothing) {
    ProviderHarness harness(
        profileWith({{"status", "unavailable"}, {"reasons", {"deviceNotCapable"}}}));
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    EXPECT_EQ(downloadLines(harness),
              (std::vector<std::string>{"#BVS Availability: bvs says not ok to have asset"}));
    EXPECT_EQ(harness.device().modelDownloads().clientsMade(), 0u);
    EXPECT_FALSE(provider->bvAssetDownloadingProgress());
    EXPECT_FALSE(provider->bvAssetDownloading());
}

TEST(ModelDownload, AFailedRequestEndsTheDownload) {
    ProviderHarness harness(profileWith(assetsNotReady()));
    // The error's text, "no space", comes back at the end of the logged exception line.
    harness.device().modelDownloads().setRequestError(platform::sim::simulatedError("no space"));
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    EXPECT_EQ(
        downloadLines(harness),
        (std::vector<std::string>{"#BVS Availability: requesting asset download",
                                  "#BVS Availability: exception downloading bv assets: no space"}));
    // The engine assets come second, so a model download that fails never reaches them.
    EXPECT_TRUE(harness.device().assetSets().requests().empty());
    EXPECT_FALSE(provider->bvAssetDownloading());

    // The next evaluation asks again.
    provider->update();
    harness.run();
    // The count includes the failed request: 2 means that ending the first download let exactly
    // one new request through.
    EXPECT_EQ(harness.device().modelDownloads().requests(), 2u);
}

TEST(ModelDownload, OneDownloadAtATime) {
    ProviderHarness harness(profileWith(assetsNotReady()));
    auto& downloads = harness.device().modelDownloads();
    // Without a finish the first download stays open and the downloading flag stays raised, which
    // is the condition the next updates run into.
    downloads.setFinishes(false);
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    EXPECT_TRUE(provider->bvAssetDownloading());

    // Both evaluations still find the assets not ready, yet neither adds a request while the first
    // download is open.
    provider->update();
    provider->update();
    harness.run();
    EXPECT_EQ(downloads.requests(), 1u);

    downloads.yieldToOpenDownloads(0.5);
    downloads.finishOpenDownloads();
    harness.run();
    EXPECT_FALSE(provider->bvAssetDownloading());
    // The stream ended after 0.5, and finishing does not round the progress up to 1.0.
    EXPECT_EQ(provider->bvAssetDownloadingProgress(), 0.5);

    provider->update();
    harness.run();
    EXPECT_EQ(downloads.requests(), 2u);
    // The second request did not reuse the first client: two requests, two clients.
    EXPECT_EQ(downloads.clientsMade(), 2u);
}

TEST(ModelDownload, TheProgressIsClearedWhenTheStateLeavesAssetNotReady) {
    ProviderHarness harness(profileWith(assetsNotReady()));
    harness.device().modelDownloads().setFractions({0.75});
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    ASSERT_EQ(provider->bvAssetDownloadingProgress(), 0.75);

    // This pair of reasons evaluates to State::available, as checked below, although one of them
    // names an asset.
    harness.setAvailability(unavailable({Reason::elvoAssetIsNotReady, Reason::notOptedIn}));
    // With no fractions left to relay, a download started by this update cannot publish a value
    // again after the clearing.
    harness.device().modelDownloads().setFractions({});
    provider->update();  // available: no longer asset-not-ready
    harness.testPlatform.dispatch().runUntilIdle();
    EXPECT_EQ(provider->state(), State::available());
    EXPECT_FALSE(provider->bvAssetDownloadingProgress());
    EXPECT_FALSE(provider->shouldShowDownloadProgress());
}

TEST(ModelDownload, TheProgressStaysWhileTheStateIsAssetNotReady) {
    ProviderHarness harness(profileWith(assetsNotReady()));
    auto& downloads = harness.device().modelDownloads();
    downloads.setFinishes(false);
    auto provider = BVAvailabilityProvider::create(harness.viewModel);
    harness.run();
    // A fraction can only go to a download that is open, so the run above has to come first.
    downloads.yieldToOpenDownloads(0.25);
    harness.run();

    // A different reason from the profile's assetIsNotReady, but it counts as asset-not-ready too,
    // so the 0.25 survives the new evaluation.
    harness.setAvailability(restricted({RestrictedReason::elvoAssetIsNotReady}));
    provider->update();
    harness.run();
    EXPECT_EQ(provider->bvAssetDownloadingProgress(), 0.25);
    EXPECT_TRUE(provider->shouldShowDownloadProgress());

    // Short of storage is not asset-not-ready: the progress goes in the same apply step.
    harness.setAvailability(restricted({RestrictedReason::shortOfStorage}));
    provider->update();
    harness.run();
    // The download was never finished in this test, so it is the change of state that clears the
    // progress, not the end of the stream.
    EXPECT_FALSE(provider->bvAssetDownloadingProgress());
}

// Sets state and progress directly to check the two conditions apart: the state without a value
// shows nothing, the value shows under both the restricted and the unavailable form of
// asset-not-ready, and another restriction hides it again.
TEST(ModelDownload, ShouldShowDownloadProgressNeedsAssetNotReadyAndAValue) {
    ProviderHarness harness;
    auto provider = harness.start();
    provider->setState(State::restricted(RestrictedReason::assetIsNotReady));
    EXPECT_FALSE(provider->shouldShowDownloadProgress());
    provider->setBvAssetDownloadingProgress(0.5);
    EXPECT_TRUE(provider->shouldShowDownloadProgress());
    provider->setState(State::unavailable(Reason::assetIsNotReady));
    EXPECT_TRUE(provider->shouldShowDownloadProgress());
    provider->setState(State::restricted(RestrictedReason::shortOfStorage));
    EXPECT_FALSE(provider->shouldShowDownloadProgress());
}

// Called directly, an available status is enough to request the download. With no fractions
// scripted there are no progress lines, and the callback has run by the time both stages are
// logged.
TEST(ModelDownload, AnEmptyStreamGoesStraightToTheEngineAssets) {
    ProviderHarness harness;
    auto provider = harness.start();
    bool done = false;
    provider->downloadAssetIfNeeded(Status::available(), [&] { done = true; });
    harness.run();
    EXPECT_TRUE(done);
    EXPECT_EQ(downloadLines(harness), (std::vector<std::string>{
                                          "#BVS Availability: requesting asset download",
                                          "#BVS Availability: download finished",
                                          "#BVS ParvexDownloader: download start",
                                          "#BVS ParvexDownloader: download end",
                                      }));
}

TEST(ModelDownload, FractionsAfterTheProviderIsGoneAreLoggedButNotPublished) {
    ProviderHarness harness;
    auto& downloads = harness.device().modelDownloads();
    auto provider = harness.start();
    downloads.setFinishes(false);
    bool done = false;
    provider->downloadAssetIfNeeded(Status::available(), [&] { done = true; });
    harness.run();
    downloads.yieldToOpenDownloads(0.25);
    harness.run();
    EXPECT_EQ(provider->bvAssetDownloadingProgress(), 0.25);

    // The weak pointer observes the provider without keeping it alive. The test and the harness
    // each hold a shared reference, so both have to be reset.
    std::weak_ptr<BVAvailabilityProvider> weak = provider;
    provider.reset();
    harness.provider.reset();
    // Proves that the open download does not own the provider; if it did, the steps below would
    // not test a provider that is gone.
    ASSERT_TRUE(weak.expired());
    downloads.yieldToOpenDownloads(0.5);
    downloads.finishOpenDownloads();
    harness.run();
    // The rest of the chain does not depend on the provider: the late fraction is logged, the
    // engine assets are fetched and the callback still runs.
    EXPECT_TRUE(done);
    EXPECT_EQ(harness.count("#BVS Availability: download progress: 0.5"), 1u);
    EXPECT_EQ(harness.count("#BVS ParvexDownloader: download end"), 1u);
}

}  // namespace
}  // namespace elvo::testing
