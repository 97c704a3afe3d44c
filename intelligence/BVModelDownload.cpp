// Fetches the models of the intelligence settings, relays the download's progress and then has
// the intelligence engine's asset set brought up to date.
#include "core/Describe.h"
#include "core/Log.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/Platform.h"
#include "platform/services/AssetSetManager.h"
#include "platform/services/ModelDownloadClient.h"

namespace elvo {

namespace services = platform::services;

namespace {

// Shared by the helper below, so its log lines also appear under the name of the method that
// started the download.
constexpr const char* kFunction = "downloadAssetIfNeeded(_:)";
constexpr const char* kAssetSetSubscriber = "com.ostrel.elvo.intelligenceengine";

// Last step of a successful download. `done` runs when the asset set manager answers, whatever the
// answer is.
void updateEngineAssets(std::function<void()> done) {
    Log::info({}, kFunction, "#BVS Availability: download finished");
    Log::info({}, kFunction, "#BVS ParvexDownloader: download start");
    // What the update reports is not examined: the models themselves are in place.
    services::AssetSetManager::shared()->updateAssets(
        kAssetSetSubscriber, std::nullopt, std::nullopt, nullptr, nullptr,
        [done = std::move(done)](auto) {
            Log::info({}, kFunction, "#BVS ParvexDownloader: download end");
            done();
        });
}

}  // namespace

void BVAvailabilityProvider::downloadAssetIfNeeded(const Status& availability,
                                                   std::function<void()> completion) {
    // Accepts an empty completion and moves a real one to the main queue. It is copied into the
    // callbacks below, and each way out ends in it: download refused, request failed, or asset
    // update answered.
    auto done = [completion = std::move(completion)] {
        if (completion) {
            platform::mainQueue().async(completion);
        }
    };
    // Progress reaches a provider that still exists; the download itself runs to its end.
    std::weak_ptr<BVAvailabilityProvider> weak = weak_from_this();
    // The availability is copied into the closure because the caller's reference may be gone by
    // the time the work runs.
    platform::background().post([weak, availability, done] {
        if (!availability.isOkayToHaveAsset()) {
            Log::info({}, kFunction, "#BVS Availability: bvs says not ok to have asset");
            done();
            return;
        }
        Log::info({}, kFunction, "#BVS Availability: requesting asset download");
        std::shared_ptr<services::ModelDownloadClient> client =
            services::ModelDownloadClient::make();
        // The callback holds the client, which keeps it alive until the answer arrives even though
        // the enclosing function has returned.
        client->requestDownloadForSettings([client, weak, done](auto result) {
            if (const auto* error = result.error()) {
                Log::info(
                    {}, kFunction,
                    "#BVS Availability: exception downloading bv assets: " + error->description);
                done();
                return;
            }
            // The first callback receives progress, the second the end of the download. The
            // caller's completion therefore waits for the asset set update as well.
            result.value()->forEach(
                platform::background(),
                [weak](double fraction) {
                    Log::info({}, kFunction,
                              "#BVS Availability: download progress: " + describe(fraction));
                    // The provider is locked inside the main queue block, so a queued progress
                    // report does not prolong its life, and its progress is written on the main
                    // queue.
                    platform::mainQueue().async([weak, fraction] {
                        if (auto provider = weak.lock()) {
                            provider->setBvAssetDownloadingProgress(fraction);
                        }
                    });
                },
                [done] { updateEngineAssets(done); });
        });
    });
}

}  // namespace elvo
