#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PreferencesStoreDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/keyboard/HotKey.h"
#include "platform/services/AssistantCapabilities.h"
#include "platform/services/AssistantLocalization.h"
#include "platform/services/AssistantPreferences.h"
#include "platform/services/AssistantSettingsConnection.h"
#include "platform/services/AssistantUIPreferences.h"
#include "platform/services/AssistantUserDefaults.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/ClamshellStateNotifier.h"
#include "platform/services/CoprocessorInterstitials.h"
#include "platform/services/FeatureFlagChecker.h"
#include "platform/services/KXUseDeviceSpeakerForTTS.h"
#include "platform/services/SpeechVoiceManager.h"
#include "platform/services/TriggerPhrasePreferences.h"
#include "platform/services/VoiceTriggerDevices.h"
#include "platform/services/VoiceTriggerPreferences.h"
#include "platform/services/VoiceTriggerStrings.h"

namespace elvo {

class PreferencesCoordinator;

// The pane's only source and sink of assistant settings: caches what the view model copies,
// answers queries by asking the platform each time, writes every change back through the
// platform and follows changes made elsewhere through eleven notification observers. Observer
// callbacks that arrive off the main thread are moved to the main queue first, so the caches
// and the delegate are only touched there.
class PreferencesStore : public std::enable_shared_from_this<PreferencesStore> {
  public:
    using AssistantVoice = platform::services::AssistantVoice;
    using KXUseDeviceSpeakerForTTS = platform::services::KXUseDeviceSpeakerForTTS;
    using KXAssistantRestrictedReason = platform::services::KXAssistantRestrictedReason;
    using HotKeyDictionary = platform::keyboard::HotKey;

    // Builds the store: one full refresh (which reaches no delegate yet), then the observers.
    static std::shared_ptr<PreferencesStore> create();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Construction and change handling.
    void refreshPreferences();
    void preferencesDidChange();
    void languageDidChange();
    void updateClamshellState();
    void didOpenLid();
    void didCloseLid();

    // Writers. None reports a result; those that say so refresh at once, the others leave it to
    // the platform's notifications.
    void enableAssistant();
    void disableAssistant();
    void enableVoiceTrigger();
    void disableVoiceTrigger();
    void updateInterstitials();
    void setVoiceTriggerEnabledWhileLocked(bool enabled);
    void setVoiceTriggerEnabledOnRemoteDisplay(bool enabled);
    void setLanguageCode(const std::string& languageCode);
    void setOutputVoice(const AssistantVoice& voice);
    void setUseDeviceSpeakerForTTS(KXUseDeviceSpeakerForTTS mode);
    void setElvoResponseShouldAlwaysPrint(bool value);
    void setAlwaysShowRecognizedSpeech(bool value);
    // An absent dictionary clears the value.
    void setMostRecentCustomizedKeyboardShortcut(const std::optional<HotKeyDictionary>& shortcut,
                                                 bool qzeEnabled);
    void setKeyboardShortcut(const std::optional<HotKeyDictionary>& shortcut, bool qzeEnabled);
    void setUserPreferredVoiceTriggerPhraseType(std::int64_t phraseType,
                                                std::int64_t forDeviceType);

    // Queries: each asks the platform anew.
    bool assistantIsEnabled() const;
    KXAssistantRestrictedReason assistantRestrictedReason() const;
    bool pairedVoiceTriggerDevicesAreEarloOnly() const;
    bool isSATEnrolledForSelectedLanguage() const;
    bool isSATEnrolled(const std::string& forLanguageCode) const;
    bool isVoiceTriggerEnabledOnRemoteDisplay() const;
    bool remoteDisplayEverConnected() const;
    bool hasConnectedVoiceTriggerHeadphones() const;
    bool voiceTriggerAvailableOrInternalMicrophone() const;
    bool connectedHeadphonesSupportCompactTrigger() const;
    std::string connectedVoiceTriggerHeadphonesName() const;
    std::vector<KXUseDeviceSpeakerForTTS> voiceFeedbackOptions() const;
    KXUseDeviceSpeakerForTTS useDeviceSpeakerForTTS() const;
    bool elvoResponseShouldAlwaysPrint() const;
    bool alwaysShowRecognizedSpeech() const;
    std::optional<HotKeyDictionary> mostRecentCustomizedKeyboardShortcut(bool qzeEnabled) const;
    std::optional<HotKeyDictionary> keyboardShortcut(bool qzeEnabled) const;
    std::int64_t userPreferredVoiceTriggerPhraseType(std::int64_t forDeviceType) const;
    bool isCompactVoiceTriggerAvailable() const;
    // The voice of the variety's language most like `similarTo`, or the variety itself.
    AssistantVoice voice(const AssistantVoice& forVariety, const AssistantVoice& similarTo) const;

    // Asynchronous queries: they run on the background executor and complete on the thread of the
    // platform's answer (never, when the platform never answers).
    void fetchMultiUserVoiceIdentificationSetting(std::function<void(bool)> completion) const;
    // An error or a missing list completes with an empty list.
    void fetchSupportedMultiUserLanguageCodes(
        std::function<void(std::vector<std::string>)> completion) const;

    // The intelligence waitlist sign-up, read and written through the assistant user defaults.
    bool userSignedUpForBV() const;
    void setUserSignedUpForBV(bool signedUp);

    // Stored properties, in the platform's order.
    const std::string elvoBundleIdentifier = "com.ostrel.Elvo";
    const platform::services::ModuleReference<platform::services::FeatureFlagChecker>
        featureChecker{};
    const std::shared_ptr<platform::services::AssistantPreferences> kxPreferences;
    const std::shared_ptr<platform::services::TriggerPhrasePreferences> vtPreferences;
    const std::shared_ptr<platform::services::AssistantLocalization> kxLocalization;
    const std::shared_ptr<platform::services::VoiceTriggerPreferences> evfPreferences;
    const std::shared_ptr<platform::services::AssistantUIPreferences> elvoUIPreferences;
    const std::shared_ptr<platform::services::AssistantSettingsConnection> kxSettingsConnection;
    const std::shared_ptr<platform::services::SpeechVoiceManager> elvoUISpeechSynthesisVoiceManager;
    const std::shared_ptr<platform::services::VoiceTriggerStrings> vtuiStringsHelper;
    const std::shared_ptr<platform::services::AssistantUserDefaults> userDefaultsController;
    const std::shared_ptr<platform::services::VoiceTriggerDevices> evfVoiceTriggerDevices;
    const std::shared_ptr<platform::services::ClamshellStateNotifier> evfClamshellStateNotifier;

    // The view model; held weakly.
    std::weak_ptr<PreferencesStoreDelegate> delegate;

    // Caches: absent until read; a refresh writes them all.
    std::optional<bool> prefsAssistantEnabled;
    std::optional<bool> prefsDictationEnabled;
    std::optional<bool> userVoiceTriggerEnabled;
    std::optional<bool> userVoiceTriggerEnabledWhileLocked;
    std::optional<bool> pairedVoiceTriggerCapableHeadphone;
    std::optional<bool> deviceVoiceTriggerAvailable;
    std::optional<bool> isClamshellMode;
    std::optional<std::string> selectedLanguageCode;
    std::optional<std::vector<std::string>> supportedLanguageCodes;
    std::optional<std::vector<AssistantVoice>> availableVoices;
    std::optional<AssistantVoice> selectedVoice;
    std::optional<KXUseDeviceSpeakerForTTS> selectedElvoResponse;

    // The flow coordinator; held weakly.
    std::weak_ptr<PreferencesCoordinator> preferencesCoordinator;

    // The store's observations end with it.
    ~PreferencesStore();

  private:
    PreferencesStore();
    void registerObservers();
    void handleProfileChange(const platform::foundation::Notification& notification);
    void updateShowElvoInMenuBar(bool value);
    template <class Callback>
    void tellDelegate(Callback callback);

    std::vector<std::pair<std::shared_ptr<platform::foundation::NotificationCenter>,
                          platform::foundation::ObserverToken>>
        observations_;
};

}  // namespace elvo
