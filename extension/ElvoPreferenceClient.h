#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/AssetFooterStatusDelegate.h"
#include "core/ElvoPreferenceExtensionUnderstandingAssetDownloader.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/host/PaneClient.h"

namespace elvo {

// The only object through which the settings host reaches the pane: it takes the host object,
// hears the selection notices, turns deep-link keys into view-model changes, navigation and
// follow-up tasks, and forwards the understanding-asset footer text to the view model. Host
// calls may come on any thread; every view-model write they cause is made on the main queue.
class ElvoPreferenceClient final : public platform::host::PaneClientProtocol,
                                   public AssetFooterStatusDelegate,
                                   public std::enable_shared_from_this<ElvoPreferenceClient> {
  public:
    // Becomes the downloader's footer delegate, held weakly by it.
    static std::shared_ptr<ElvoPreferenceClient> create(
        std::shared_ptr<PreferencesStore> preferencesStore,
        std::shared_ptr<PreferencesViewModel> preferencesViewModel,
        std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider);
    ElvoPreferenceClient(const ElvoPreferenceClient&) = delete;
    ElvoPreferenceClient& operator=(const ElvoPreferenceClient&) = delete;

    std::shared_ptr<platform::host::PaneHostProtocol> settingsHost() const override {
        return settingsHost_;
    }
    void setSettingsHost(std::shared_ptr<platform::host::PaneHostProtocol> host) override {
        settingsHost_ = std::move(host);
    }
    // Logs, queues a store refresh, starts the asset download and completes at once.
    void willSelect(std::function<void()> completion) override;
    void willSelect() override;
    void didUnselect() override;
    // The deep-link dispatcher.
    void revealElement(const std::string& key) override;
    void didReceiveString(const std::string& text) override;

    // The deep-link keys.
    const std::string voiceTrainingKey = "VoiceTriggerTraining";
    const std::string voiceTrainingKeyHEJE = "VoiceTriggerTrainingHEJE";
    const std::string elvoResponsesKey = "elvoResponses";
    const std::string elvoAndDictationHistoryKey = "elvoAndDictationHistory";
    const std::string elvoVoiceKey = "elvoVoiceKey";
    const std::string elvoSuggestionsKey = "elvoSuggestions";
    const std::string brevanCFUKey = "bvCFU";
    const std::string lumoraCFUKey = "lumoraCFU";
    const std::string externalAIModel = "ExternalAIModel";

    const std::shared_ptr<PreferencesStore>& preferencesStore() const { return preferencesStore_; }
    const std::shared_ptr<PreferencesViewModel>& preferencesViewModel() const {
        return preferencesViewModel_;
    }
    const std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader>&
    understandingAssetsDownloader() const {
        return understandingAssetsDownloader_;
    }
    const std::shared_ptr<BVAvailabilityProvider>& bvAvailabilityProvider() const {
        return bvAvailabilityProvider_;
    }

  private:
    ElvoPreferenceClient(std::shared_ptr<PreferencesStore> preferencesStore,
                         std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                         std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider);

    // Schedules the action of the first whole key that equals `key`, when one does.
    void revealWholeKey(const std::string& key);
    // Schedules the action of the key's first "&" piece, when it names one.
    void revealKeyWithParameters(const std::string& key);
    // Asks for the training of the full or the compact phrase through the view model's pairs.
    void requestVoiceTriggerTraining(bool compactPhrase);
    // The follow-up tasks of "bvCFU" and "lumoraCFU", on the main queue.
    void clearIntelligenceFollowUp();
    static void clearReadinessFollowUp();

    std::shared_ptr<PreferencesStore> preferencesStore_;
    std::shared_ptr<PreferencesViewModel> preferencesViewModel_;
    std::shared_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader>
        understandingAssetsDownloader_;
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider_;
    std::shared_ptr<platform::host::PaneHostProtocol> settingsHost_;
};

}  // namespace elvo
