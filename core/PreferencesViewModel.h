#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BVAvailabilityProviderReference.h"
#include "core/CustomTextFieldDelegate.h"
#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesStoreDelegate.h"
#include "core/UIState.h"
#include "core/VoiceDownloader.h"
#include "platform/foundation/Uuid.h"
#include "platform/keyboard/HotKey.h"
#include "platform/keyboard/PVKeyMenuEntries.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/observation/Subscription.h"
#include "platform/services/AssistantCapabilities.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/KXUseDeviceSpeakerForTTS.h"
#include "platform/services/RemoteDeviceBrowser.h"

namespace elvo {

// True exactly when the user's current locale has the region "GB".
bool isCurrentRegionGB();

// The observable state of the whole pane. Views observe one shared instance and bind their
// controls to its published properties; most user actions arrive as an assignment to one of
// them, and the property's hook starts the matching flow. The view model mirrors the store: a
// sync copies every store-backed value into a new pair and never writes back; the hooks that
// could write are gated by hasSyncedPreferences(), which is false while a store-initiated sync
// runs. Main thread only: the store calls its delegate there and the platform delivers the
// browser's reports and the coordinator's answers there.
class PreferencesViewModel : public platform::observation::ObservableObject,
                             public PreferencesStoreDelegate,
                             public CustomTextFieldDelegate,
                             public platform::services::RemoteDeviceBrowserDelegate,
                             public std::enable_shared_from_this<PreferencesViewModel> {
  public:
    using AssistantVoice = platform::services::AssistantVoice;
    using KXUseDeviceSpeakerForTTS = platform::services::KXUseDeviceSpeakerForTTS;
    using KXAssistantRestrictedReason = platform::services::KXAssistantRestrictedReason;
    using PVKeyMenuEntries = platform::keyboard::PVKeyMenuEntries;
    using HotKey = platform::keyboard::HotKey;
    using Uuid = platform::foundation::Uuid;
    template <class T>
    using Published = platform::observation::Published<T>;

    // Trigger-phrase values of proxyVoiceTriggerPhrase: 0 full phrase, 1 compact phrase, off.
    static constexpr std::uint64_t voiceActivationPhraseOff = 10;

    // Builds the view model over the store: it becomes the store's delegate, attaches its log
    // sinks, syncs every published property from the store and opens a browser for remote
    // displays. The coordinator is held weakly.
    static std::shared_ptr<PreferencesViewModel> create(
        std::shared_ptr<PreferencesStore> preferencesStore,
        std::shared_ptr<PreferencesCoordinator> preferencesCoordinator);
    // For design-time previews: the four values as given, no log sinks, no sync and no browser;
    // the store's next refresh replaces the values with the stored ones.
    static std::shared_ptr<PreferencesViewModel> create(
        bool elvoUserEnabled, bool dictationEnabled, bool proxyVoiceTriggerEnabled,
        bool deviceVoiceTriggerAvailable, std::shared_ptr<PreferencesStore> preferencesStore,
        std::shared_ptr<PreferencesCoordinator> preferencesCoordinator);

    PreferencesViewModel(const PreferencesViewModel&) = delete;
    PreferencesViewModel& operator=(const PreferencesViewModel&) = delete;

    // Published properties, in their fixed order. A pair (UIStateRef) that is empty has not been
    // read yet. Every assignment announces the change, stores the value and then runs the
    // property's hook, equal value or not.
    Published<UIStateRef<bool>> elvoUserEnabled{*this, nullptr};
    Published<UIStateRef<bool>> proxyVoiceTriggerEnabled{*this, nullptr};
    Published<UIStateRef<bool>> remoteDisplayVoiceTriggerEnabled{*this, nullptr};
    Published<UIStateRef<std::uint64_t>> selectedRemoteDisplayVoiceTriggerPhrase{*this, nullptr};
    Published<UIStateRef<bool>> voiceTriggerEnabledWhileLocked{*this, nullptr};
    Published<UIStateRef<std::string>> selectedLanguageCode{*this, nullptr};
    // By voice name: the fraction downloaded, 0 to 1, while the download runs.
    Published<std::map<std::string, float>> voiceDownloadProgress{*this, {}};
    Published<UIStateRef<AssistantVoice>> selectedVoiceInfo{*this, nullptr};
    // A variety (a regional form of the language) is represented by one of its voices.
    Published<UIStateRef<AssistantVoice>> selectedVarietyInfo{*this, nullptr};
    Published<std::optional<bool>> alwaysPrintElvoResponseEnabled{*this, std::nullopt};
    Published<std::optional<bool>> alwaysShowRecognizedSpeechEnabled{*this, std::nullopt};
    Published<std::optional<KXUseDeviceSpeakerForTTS>> selectedVoiceFeedback{*this, std::nullopt};
    // 0 full phrase, 1 compact phrase, voiceActivationPhraseOff.
    Published<UIStateRef<std::uint64_t>> proxyVoiceTriggerPhrase{*this, nullptr};
    Published<UIStateRef<PVKeyMenuEntries>> selectedKeyboardShortcutMenuEntry{*this, nullptr};
    Published<UIStateRef<KXUseDeviceSpeakerForTTS>> selectedElvoResponse{*this, nullptr};
    Published<std::vector<std::string>> navigationPath{*this, {}};
    Published<std::map<std::string, std::string>> navigationPathParams{*this, {}};
    Published<bool> showLanguageAlert{*this, false};
    Published<bool> showClamshellAlert{*this, false};
    Published<bool> showElvoTraining{*this, false};
    Published<bool> isCustomizingShortcut{*this, false};
    Published<bool> showElvoDeleteHistoryResponseAlert{*this, false};
    Published<bool> showVoiceSheet{*this, false};
    Published<bool> showPhraseSheet{*this, false};
    Published<bool> showElvoResponsesSheet{*this, false};
    Published<bool> showBVSheet{*this, false};
    Published<bool> showWizletSheet{*this, false};
    Published<bool> showImproveElvoAndDictationSheet{*this, false};
    Published<bool> showAboutElvoAndPrivacySheet{*this, false};
    Published<bool> showElvoIEPrivacySheet{*this, false};
    Published<bool> showThirdPartyAIPrivacySheet{*this, false};
    Published<bool> showSuggestionsSheet{*this, false};
    Published<bool> showSafetyCompliance{*this, false};
    Published<bool> elvoDeleteHistoryConfirmationSucceeded{*this, false};
    Published<std::set<Uuid>> connectedRemoteDisplayIdentifiers{*this, {}};
    Published<bool> remoteDisplayEverConnected{*this, false};
    Published<bool> remoteDisplaySupportsCompactTrigger{*this, false};
    Published<std::optional<bool>> dictationEnabled{*this, std::nullopt};
    // 0 when the assistant is not restricted.
    Published<KXAssistantRestrictedReason> assistantIsRestricted{*this, 1};
    Published<std::optional<bool>> deviceVoiceTriggerAvailable{*this, std::nullopt};
    Published<std::optional<bool>> pairedVoiceTriggerCapableHeadphone{*this, std::nullopt};
    // Sorted by display name.
    Published<std::optional<std::vector<std::string>>> supportedLanguageCodes{*this, std::nullopt};
    Published<std::optional<std::vector<AssistantVoice>>> availableUniqueVoicesForVariety{
        *this, std::nullopt};
    // One voice per variety of the language.
    Published<std::optional<std::vector<AssistantVoice>>> availableUniqueVarietiesForLanguage{
        *this, std::nullopt};
    Published<UIStateRef<HotKey>> customizedKeyboardShortcut{*this, nullptr};
    // Bundle identifier of the app the suggestion sheet opens on.
    Published<std::optional<std::string>> suggestionsSheetSelectedApp{*this, std::nullopt};
    Published<std::optional<bool>> confirmLanguageChangeWillDisableHeyElvo{*this, std::nullopt};
    Published<std::optional<bool>> confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay{
        *this, std::nullopt};
    Published<std::optional<bool>> confirmLanguageChangeWillDisableTunebayMultiUser{*this,
                                                                                    std::nullopt};
    Published<std::optional<bool>> satEnrolledForCurrentLanguage{*this, std::nullopt};
    // In the store's order.
    Published<std::optional<std::vector<KXUseDeviceSpeakerForTTS>>> voiceFeedbackOptions{
        *this, std::nullopt};
    Published<std::optional<std::string>> deviceProcessingFooterText{*this, std::nullopt};

    // Plain fields.
    // Set by the extension entry when the device is eligible; held weakly.
    BVAvailabilityProviderReference bvAvailabilityProvider;
    // The provider's new-assistant-experience flag; false without a provider. Every keyboard-
    // shortcut read and write uses it.
    bool qzeEnabled() const;
    // The user does not share data (the platform's opt-in status is 2); read anew every time.
    bool isElvoDataSharingOptedOut() const;
    std::shared_ptr<PreferencesStore> preferencesStore;
    std::weak_ptr<PreferencesCoordinator> preferencesCoordinator;

    // Read-only views of the private state, for the screens' diagnostics and for tests.
    bool hasSyncedPreferences() const { return hasSyncedPreferences_; }
    std::optional<bool> isInClamshellMode() const { return isInClamshellMode_; }
    const std::shared_ptr<platform::services::RemoteDeviceBrowser>& remoteDeviceBrowser() const {
        return remoteDeviceBrowser_;
    }
    const VoiceDownloader& voiceDownloader() const { return *voiceDownloader_; }

    // The same test as the free function, for callers that reach it through the type.
    static bool isCurrentRegionGB() { return elvo::isCurrentRegionGB(); }

    // Sync from the store.
    void syncPreferences();
    void syncProxyVoiceTriggerState();
    void syncSelectedKeyboardShortcutMenuEntry(const HotKey& hotKey);
    // Writes the presented spoken-response mode (1, 2 or 3) to the store.
    void applySelectedElvoResponse();
    // A handler for a download of `voice`: each report reaches voiceDownloadProgress on a later
    // main-queue turn, a fraction as its entry and nothing as the entry's removal.
    VoiceDownloader::ProgressHandler downloadProgressHandler(const AssistantVoice& voice);
    void setupLogSinks();

    // PreferencesStoreDelegate.
    void PreferencesDidChange(PreferencesStore& store) override;
    void deviceLidDidOpen(PreferencesStore& store) override;
    void profilePreferencesDidChange(PreferencesStore& store) override;

    // Assistant switch, voice trigger, lock screen and history.
    void confirmElvoUserEnabledChange();
    void syncElvoUserEnabled();
    void validateProxyVoiceTriggerToggle();
    void applyVoiceTriggerSettings(bool enabled);
    void initiateTrainingFlow(bool trainingRemoteDisplay,
                              const std::set<Uuid>& connectedDisplayIdentifiers);
    void applyVoiceTriggerEnabledWhileLocked();
    void showDeleteHistoryConfirmation();
    // RemoteDeviceBrowserDelegate.
    void remoteDeviceBrowserDidChange(platform::services::RemoteDeviceBrowser& browser,
                                      const std::set<Uuid>& connectedDeviceIdentifiers) override;

    // Keyboard shortcut: the menu entry, the recording of a custom shortcut.
    void updateKeyboardShortcuts();
    void validateSelectedKeyboardShortcut();
    void endCustomizingShortcut();
    // CustomTextFieldDelegate, and through it the key-recording editor's delegate.
    void customTextFieldDidLoad(
        const std::shared_ptr<platform::window::NativeView>& textField) override;
    void controlTextDidBeginEditing(
        const platform::foundation::Notification& notification) override;
    void controlTextCancelEditing(const platform::foundation::Notification& notification) override;
    bool controlTextShouldAllowClear(
        const platform::foundation::Notification& notification) override;
    void controlTextDone(platform::window::NativeView& sender) override;

    // Language change.
    void evaluateLanguageChange();
    void presentLanguageAlertIfNeeded();
    void confirmLanguageChange();
    void cancelLanguageChange();
    void applyLanguageChange();

    // Voice and variety.
    void updateVarietiesForSelectedLanguage(const std::vector<AssistantVoice>& voices,
                                            const AssistantVoice& selectedVoice);
    void updateVoiceForSelectedVariety();
    void previewSelectedVoice();
    void cancelVoiceSelection();
    void confirmVoiceSelection();
    bool isVoiceLocallyAvailable(const AssistantVoice& voice) const;
    // In the localisation service's order; empty when the service offers no order.
    std::vector<AssistantVoice> sortVoices(const std::vector<AssistantVoice>& voices) const;

    // Names from the localisation service, in the user's current language.
    // The language's name; the code itself when the service has none.
    std::string getLocalizedStringForLanguage(const std::string& languageCode) const;
    // The voice's name, which names its variety; "" when the service has none.
    std::string getLocalizedNameOfOutputVoice(const AssistantVoice& voice) const;
    // The voice's display text, with or without its region; "" (and a log line) when the
    // service has none.
    std::string getLocalizedStringForVoice(const AssistantVoice& voice) const;
    std::string getLocalizedStringForVoiceAndRegion(const AssistantVoice& voice) const;
    // The "Localizable" key of a spoken-response mode's text; "" for a raw value that is no mode.
    static std::string getLocalizationKeyForVoiceFeedback(KXUseDeviceSpeakerForTTS mode);

  private:
    explicit PreferencesViewModel(std::shared_ptr<PreferencesStore> store);
    void installHooks();
    // Writes a present value the store does not hold yet.
    template <class T>
    void writeThrough(const std::optional<T>& value, T (PreferencesStore::*stored)() const,
                      void (PreferencesStore::*set)(T));
    std::vector<std::string> sortedByLanguageName(std::vector<std::string> codes) const;
    std::vector<AssistantVoice> voicesOfVariety(const std::vector<AssistantVoice>& voices,
                                                const AssistantVoice& variety) const;

    std::optional<bool> isInClamshellMode_;
    std::shared_ptr<platform::services::RemoteDeviceBrowser> remoteDeviceBrowser_;
    std::vector<platform::observation::Subscription> sinkCancellables_;
    bool hasSyncedPreferences_ = false;
    std::shared_ptr<VoiceDownloader> voiceDownloader_;
};

}  // namespace elvo
