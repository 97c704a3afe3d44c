/*
 * Takes the settings host's calls and queues the resulting store and view-model changes on the
 * main queue without waiting for them. A deep-link key passes two matchers, first as a whole and
 * then by the piece before its first "&"; their keys do not overlap, so one key triggers at most
 * one action. Values that a page or sheet depends on are written before the route or flag that
 * shows it. The two follow-up tasks go through the cloud feature manager and differ in order: one
 * clears and then waits, the other waits and then clears.
 */
#include "extension/ElvoPreferenceClient.h"

#include <optional>
#include <utility>

#include "core/Log.h"
#include "core/UIState.h"
#include "extension/QueryParameters.h"
#include "intelligence/ExternalAIModelSettingsViewRoute.h"
#include "platform/Platform.h"
#include "platform/services/CloudFeatureManager.h"

namespace elvo {

namespace {

constexpr const char* revealFunction = "revealElement(forKey:)";
// The follow-up tasks wait this long, in seconds.
constexpr double followUpDelay = 1.0;

}  // namespace

std::shared_ptr<ElvoPreferenceClient> ElvoPreferenceClient::create(
    std::shared_ptr<PreferencesStore> preferencesStore,
    std::shared_ptr<PreferencesViewModel> preferencesViewModel,
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider) {
    std::shared_ptr<ElvoPreferenceClient> client(
        new ElvoPreferenceClient(std::move(preferencesStore), std::move(preferencesViewModel),
                                 std::move(bvAvailabilityProvider)));
    // Done here and not in the constructor, because a shared pointer to the client exists only
    // once construction is over.
    client->understandingAssetsDownloader_->setAssetFooterDelegate(client);
    return client;
}

ElvoPreferenceClient::ElvoPreferenceClient(
    std::shared_ptr<PreferencesStore> preferencesStore,
    std::shared_ptr<PreferencesViewModel> preferencesViewModel,
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
    : preferencesStore_(std::move(preferencesStore)),
      preferencesViewModel_(std::move(preferencesViewModel)),
      understandingAssetsDownloader_(ElvoPreferenceExtensionUnderstandingAssetDownloader::create()),
      bvAvailabilityProvider_(std::move(bvAvailabilityProvider)) {}

void ElvoPreferenceClient::willSelect(std::function<void()> completion) {
    Log::info(Log::LogType::settings, "willSelect(_:)");
    // Held weakly: if the client is gone before the block runs, the refresh is skipped. The
    // completion below waits for neither this refresh nor the asset download.
    platform::mainQueue().async([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->preferencesStore_->refreshPreferences();
        }
    });
    understandingAssetsDownloader_->beginAssetDownloading();
    if (completion) {
        completion();
    }
}

// Does no work beyond the log line; the refresh and the asset download belong to the overload that
// takes a completion.
void ElvoPreferenceClient::willSelect() {
    Log::info(Log::LogType::settings, "willSelect()");
}

void ElvoPreferenceClient::didUnselect() {
    Log::info(Log::LogType::settings, "didUnselect()");
}

// The provider is asked when the block runs, not when the text arrives. Without a provider, or
// with the feature off, the footer is cleared, so an earlier text does not linger.
void ElvoPreferenceClient::didReceiveString(const std::string& text) {
    platform::mainQueue().async([self = shared_from_this(), text] {
        const bool newExperience =
            self->bvAvailabilityProvider_ && self->bvAvailabilityProvider_->qzeEnabled();
        self->preferencesViewModel_->deviceProcessingFooterText.set(
            newExperience ? std::optional<std::string>(text) : std::nullopt);
    });
}

// Both matchers see every key. A key that neither knows is logged and otherwise ignored.
void ElvoPreferenceClient::revealElement(const std::string& key) {
    Log::info({}, revealFunction, "revealElementForKey: called with key " + key);
    revealWholeKey(key);
    revealKeyWithParameters(key);
}

// Compares for equality, so a key with "&" parameters matches nothing here, and
// "VoiceTriggerTrainingHEJE" is not caught by the shorter "VoiceTriggerTraining".
void ElvoPreferenceClient::revealWholeKey(const std::string& key) {
    auto& mainQueue = platform::mainQueue();
    // The helpers capture by reference because they are called only within this method; the blocks
    // they queue own what they use. Training is dropped if the client is gone by then, while the
    // view-model actions keep the client alive until they have run.
    auto training = [&](bool compactPhrase) {
        mainQueue.async([weak = weak_from_this(), compactPhrase] {
            if (auto self = weak.lock()) {
                self->requestVoiceTriggerTraining(compactPhrase);
            }
        });
    };
    auto onViewModel = [&](std::function<void(PreferencesViewModel&)> action) {
        mainQueue.async([self = shared_from_this(), action = std::move(action)] {
            action(*self->preferencesViewModel_);
        });
    };
    if (key == voiceTrainingKey) {
        training(false);
    } else if (key == voiceTrainingKeyHEJE) {
        training(true);
    } else if (key == elvoResponsesKey) {
        onViewModel([](PreferencesViewModel& model) { model.showElvoResponsesSheet.set(true); });
    } else if (key == elvoVoiceKey) {
        onViewModel([](PreferencesViewModel& model) { model.showVoiceSheet.set(true); });
    } else if (key == elvoAndDictationHistoryKey) {
        onViewModel([](PreferencesViewModel& model) { model.showDeleteHistoryConfirmation(); });
    } else if (key == brevanCFUKey) {
        mainQueue.async([self = shared_from_this()] { self->clearIntelligenceFollowUp(); });
    } else if (key == lumoraCFUKey) {
        // Needs no client, so the block captures nothing and runs even after the client is gone.
        mainQueue.async([] { clearReadinessFollowUp(); });
    }
}

void ElvoPreferenceClient::revealKeyWithParameters(const std::string& key) {
    // Without an "&", find gives npos and substr returns the whole key, so a plain
    // "ExternalAIModel" works as well as "ExternalAIModel&a=b".
    const std::string firstPiece = key.substr(0, key.find('&'));
    if (firstPiece == externalAIModel) {
        // Parameters and route are written together on the main queue, where the views read
        // them, parameters first so that the pushed page is built with them.
        platform::mainQueue().async([self = shared_from_this(), parameters = queryParameters(key)] {
            auto& model = *self->preferencesViewModel_;
            model.navigationPathParams.set(parameters);
            // The route is appended to the current path, not put in its place, so pages already
            // open stay beneath the new one.
            model.navigationPath.modify([](auto& path) {
                path.emplace_back(ExternalAIModelSettingsViewRoute::navigationID);
            });
        });
    } else if (firstPiece == elvoSuggestionsKey) {
        auto parameters = queryParameters(key);
        auto found = parameters.find("bundleId");
        // Stays empty when the key has no "bundleId". The empty value is still written below,
        // which clears an app selected by an earlier key.
        std::optional<std::string> app;
        if (found != parameters.end()) {
            app = found->second;
        }
        platform::mainQueue().async([self = shared_from_this(), app = std::move(app)] {
            auto& model = *self->preferencesViewModel_;
            // Set before the flag, so that whatever reacts to the sheet opening reads the app of
            // this key.
            model.suggestionsSheetSelectedApp.set(app);
            model.showSuggestionsSheet.set(true);
        });
    }
}

// Publishes a new pair instead of changing the current one, since changing a field of a UIState
// publishes nothing. The phrase is 1 for compact and 0 for full. Where the compact trigger is
// unavailable, compactPhrase has no effect and the enabled pair is set to true.
void ElvoPreferenceClient::requestVoiceTriggerTraining(bool compactPhrase) {
    if (preferencesStore_->isCompactVoiceTriggerAvailable()) {
        preferencesViewModel_->proxyVoiceTriggerPhrase.set(
            UIState<std::uint64_t>::make(compactPhrase ? 1 : 0));
    } else {
        preferencesViewModel_->proxyVoiceTriggerEnabled.set(UIState<bool>::make(true));
    }
}

void ElvoPreferenceClient::clearIntelligenceFollowUp() {
    Log::notice({}, revealFunction, "#BVS: clearing CFU...");
    // The strong capture keeps the client alive through the clear and the delay after it.
    platform::services::CloudFeatureManager::shared()->clearFollowUp(
        [self = shared_from_this()](std::optional<platform::services::ServiceError> error) {
            // The task goes on on the main queue once the clear has completed.
            platform::mainQueue().async([self, failed = error.has_value()] {
                // A failed clear, a missing provider or a provider that wants no enrollment flow
                // ends the task without the sheet. The question is asked before the delay and not
                // repeated after it.
                if (failed || !self->bvAvailabilityProvider_ ||
                    !self->bvAvailabilityProvider_->shouldShowEnrollmentFlow()) {
                    return;
                }
                platform::mainQueue().asyncAfter(followUpDelay, [self] {
                    self->preferencesViewModel_->showWizletSheet.set(true);
                });
            });
        });
}

// Waits first and then clears, with nothing to follow, so the result is ignored.
void ElvoPreferenceClient::clearReadinessFollowUp() {
    platform::mainQueue().asyncAfter(followUpDelay, [] {
        Log::notice({}, revealFunction, "#BVS: clearing Lumora Readiness CFU...");
        platform::services::CloudFeatureManager::shared()->clearFollowUp(
            [](const std::optional<platform::services::ServiceError>&) {});
    });
}

}  // namespace elvo
