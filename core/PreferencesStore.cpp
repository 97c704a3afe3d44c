/*
 * Caches the assistant, voice-trigger, language, voice and lid settings, and passes changes on to
 * the platform services that own them. refreshPreferences rereads the caches and tells the
 * delegate; it runs once in create, then on most observed notifications and after some of the
 * writers. Other writers only pass the value on, so a cached field can lag behind until the next
 * refresh, while the query methods mostly ask the services directly. Notifications may arrive on
 * any thread, but their handling is moved to the main thread.
 */
#include "core/PreferencesStore.h"

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/services/AssistantNotifications.h"

namespace elvo {

using platform::foundation::DistributedNotificationCenter;
using platform::foundation::LocalNotificationCenter;
using platform::foundation::Notification;
using platform::foundation::NotificationObject;
using platform::services::NotificationName;
namespace services = platform::services;

namespace {

// A notification may be delivered on any thread; the caches and the delegate belong to the main
// thread, so work that arrives elsewhere waits for the main queue.
void runOnMainThread(std::function<void()> work) {
    // On the main thread the work is finished when this returns; from another thread it is only
    // queued, so the caller must not count on its effect yet.
    auto& mainQueue = platform::mainQueue();
    if (mainQueue.isCurrent()) {
        work();
    } else {
        mainQueue.async(std::move(work));
    }
}

void logSettings(std::string_view function, std::string_view message = {}) {
    Log::info(Log::LogType::settings, function, message);
}

}  // namespace

// Only gathers the services. Reading and observing wait for create, because weak_from_this is
// empty until a shared_ptr owns the store.
PreferencesStore::PreferencesStore()
    : kxPreferences(services::AssistantPreferences::shared()),
      vtPreferences(services::TriggerPhrasePreferences::shared()),
      kxLocalization(services::AssistantLocalization::shared()),
      evfPreferences(services::VoiceTriggerPreferences::shared()),
      elvoUIPreferences(services::AssistantUIPreferences::shared()),
      kxSettingsConnection(services::AssistantSettingsConnection::make()),
      elvoUISpeechSynthesisVoiceManager(services::SpeechVoiceManager::shared()),
      vtuiStringsHelper(services::VoiceTriggerStrings::shared()),
      userDefaultsController(services::AssistantUserDefaults::shared()),
      evfVoiceTriggerDevices(services::VoiceTriggerDevices::shared()),
      evfClamshellStateNotifier(services::ClamshellStateNotifier::shared()) {}

std::shared_ptr<PreferencesStore> PreferencesStore::create() {
    std::shared_ptr<PreferencesStore> store(new PreferencesStore());
    // Fills the caches before the caller gets the store. A caller can attach a delegate only after
    // create returns, so it must read these first values itself rather than wait to be told.
    store->refreshPreferences();
    store->registerObservers();
    return store;
}

PreferencesStore::~PreferencesStore() {
    // Each token is kept with the center that issued it, since it has to be removed from that same
    // center. Work already queued for the main thread finds the weak pointer expired and does
    // nothing.
    for (const auto& [center, token] : observations_) {
        center->removeObserver(token);
    }
}

// Connects notifications from the local and the distributed center to handlers of this store. Most
// of them lead to a full refresh instead of an update of the one setting that changed, so adding a
// name usually takes just one more observe call.
void PreferencesStore::registerObservers() {
    auto local = platform::service<LocalNotificationCenter>();
    auto distributed = platform::service<DistributedNotificationCenter>();
    std::weak_ptr<PreferencesStore> weak = weak_from_this();

    // The centers hold the store weakly, as a target.
    auto observe = [&](const std::shared_ptr<platform::foundation::NotificationCenter>& center,
                       const std::string& name, NotificationObject sender,
                       void (PreferencesStore::*handler)()) {
        auto token =
            center->addObserver(name, std::move(sender), [weak, handler](const Notification&) {
                // The store is locked only inside the main-thread work, so a store destroyed while
                // that work waits in the queue is skipped.
                runOnMainThread([weak, handler] {
                    if (auto store = weak.lock()) {
                        ((*store).*handler)();
                    }
                });
            });
        observations_.emplace_back(center, token);
    };
    // Given as the sender for the two lid notifications, to tie them to the notifier this store
    // reads its lid state from. The other registrations name no sender.
    const NotificationObject lidNotifier =
        static_cast<const void*>(evfClamshellStateNotifier.get());

    observe(local, NotificationName::kxPreferencesDidChange, {},
            &PreferencesStore::preferencesDidChange);
    observe(distributed, NotificationName::statusMenuVisibilityChanged, {},
            &PreferencesStore::preferencesDidChange);
    observe(local, NotificationName::deviceLidDidOpen, lidNotifier, &PreferencesStore::didOpenLid);
    observe(local, NotificationName::deviceLidDidClose, lidNotifier,
            &PreferencesStore::didCloseLid);
    observe(local, NotificationName::kxLanguageCodeDidChange, {},
            &PreferencesStore::languageDidChange);
    observe(distributed, NotificationName::userDidSwitchOnVoiceTrigger, {},
            &PreferencesStore::preferencesDidChange);
    observe(local, NotificationName::kxOutputVoiceDidChange, {},
            &PreferencesStore::preferencesDidChange);
    observe(distributed, NotificationName::keyboardShortcutChanged, {},
            &PreferencesStore::preferencesDidChange);
    observe(local, NotificationName::bluetoothDeviceConnectSuccess, {},
            &PreferencesStore::preferencesDidChange);
    observe(local, NotificationName::bluetoothDeviceDisconnectSuccess, {},
            &PreferencesStore::preferencesDidChange);

    // A block that holds the store weakly; the log line comes first, as in the handler itself.
    auto profileToken = distributed->addObserver(
        NotificationName::profilePreferencesChanged, {}, [weak](const Notification& notification) {
            // The notification is copied into the work, because the reference is only good during
            // the delivery and the work may run later.
            runOnMainThread([weak, notification] {
                logSettings("init()", "Received RZProfilePreferencesChangedNotification");
                if (auto store = weak.lock()) {
                    store->handleProfileChange(notification);
                }
            });
        });
    observations_.emplace_back(distributed, profileToken);
}

// Looks for the application-access type in the notification's list of profile types. Missing user
// info, a missing key or a value that is not an array ends the search without a word to the
// delegate. The cached settings are not refreshed here.
void PreferencesStore::handleProfileChange(const Notification& notification) {
    if (!notification.userInfo) {
        return;
    }
    auto types = notification.userInfo->find(services::kProfileTypesKey);
    if (types == notification.userInfo->end()) {
        return;
    }
    const auto* list = types->second.array();
    if (!list) {
        return;
    }
    const platform::plist::Value applicationAccess(services::kApplicationAccessProfileType);
    for (const auto& type : *list) {
        if (type == applicationAccess) {
            tellDelegate(
                [this](PreferencesStoreDelegate& d) { d.profilePreferencesDidChange(*this); });
            // Stops at the first match, so a list that holds the type twice still tells the
            // delegate once.
            return;
        }
    }
}

// The delegate is held weakly. Locking it keeps it alive for the whole callback, and without a
// delegate the callback is skipped.
template <class Callback>
void PreferencesStore::tellDelegate(Callback callback) {
    if (auto attached = delegate.lock()) {
        callback(*attached);
    }
}

// Rereads the cached settings from their services and then tells the delegate. A delegate that
// calls a refreshing writer from its callback enters this method again, so it should do so only
// when a value really has to change.
void PreferencesStore::refreshPreferences() {
    auto reason = assistantRestrictedReason();
    // A restriction overrides both stored preferences. With reason 2, for example, both fields
    // become false without the preferences being asked; with reason 0 they take the stored values.
    prefsAssistantEnabled = reason != 0 ? false : kxPreferences->isAssistantEnabled();
    prefsDictationEnabled = reason != 0 ? false : kxPreferences->isDictationEnabled();
    selectedVoice = kxPreferences->outputVoice();
    pairedVoiceTriggerCapableHeadphone =
        evfVoiceTriggerDevices->pairedDeviceTypeDistribution() != 0;
    userVoiceTriggerEnabled = evfPreferences->isUserEnabled();
    deviceVoiceTriggerAvailable = evfPreferences->isAvailable();
    userVoiceTriggerEnabledWhileLocked = userDefaultsController->isLockScreenEnabled();
    selectedLanguageCode = evfPreferences->languageCode();
    selectedElvoResponse = kxPreferences->voiceFeedbackMode();
    // Has to follow the reading of selectedLanguageCode, so that the strings helper gets the new
    // language and not the previous one.
    vtuiStringsHelper->setLanguage(selectedLanguageCode);
    supportedLanguageCodes = services::assistantSupportedLanguages();
    // Without a language, or when no voice list comes back for it, availableVoices keeps its
    // earlier contents.
    if (selectedLanguageCode) {
        if (auto voices = AssistantVoice::allVoices(*selectedLanguageCode)) {
            availableVoices = std::move(*voices);
        }
    }
    // This already sends PreferencesDidChange, and the line below sends it again, so a delegate
    // must cope with hearing it twice for one refresh.
    updateClamshellState();
    tellDelegate([this](PreferencesStoreDelegate& d) { d.PreferencesDidChange(*this); });
}

void PreferencesStore::preferencesDidChange() {
    logSettings("preferencesDidChange()");
    refreshPreferences();
}

// Switches the voice trigger off when the user has no speaker enrollment for the new language. If
// the trigger is on and the language becomes an unenrolled "fr-FR", the setting is written as
// false and the caches are refreshed a second time. The first refresh has to come before the test,
// which relies on the cached trigger state.
void PreferencesStore::languageDidChange() {
    refreshPreferences();
    selectedLanguageCode = evfPreferences->languageCode();
    if (userVoiceTriggerEnabled == true && selectedLanguageCode &&
        !isSATEnrolled(*selectedLanguageCode)) {
        disableVoiceTrigger();
    }
}

// Rereads the lid state alone, without the cost of a full refresh, and tells the delegate through
// the same callback that a refresh uses.
void PreferencesStore::updateClamshellState() {
    isClamshellMode = evfClamshellStateNotifier->isInClamshellMode();
    tellDelegate([this](PreferencesStoreDelegate& d) { d.PreferencesDidChange(*this); });
}

void PreferencesStore::didOpenLid() {
    // The state is updated first, so a delegate that reads isClamshellMode in deviceLidDidOpen
    // sees the new value. Closing the lid has no such extra callback.
    updateClamshellState();
    tellDelegate([this](PreferencesStoreDelegate& d) { d.deviceLidDidOpen(*this); });
}

void PreferencesStore::didCloseLid() {
    updateClamshellState();
}

// Writers.

void PreferencesStore::updateShowElvoInMenuBar(bool value) {
    logSettings("updateShowElvoInMenuBar(value:)");
    userDefaultsController->updateStatusMenuVisibility(value);
}

// Writes the settings without refreshing the caches, so prefsAssistantEnabled keeps its old value
// until the next refresh.
void PreferencesStore::enableAssistant() {
    logSettings("enableAssistant()");
    kxPreferences->setAssistantEnabled(true);
    updateShowElvoInMenuBar(true);
    elvoUISpeechSynthesisVoiceManager->adjustDownloadedVoices(true);
}

void PreferencesStore::disableAssistant() {
    logSettings("disableAssistant()");
    evfPreferences->setAssistantEnabled(false);
    updateShowElvoInMenuBar(false);
    // Switched off before the refresh, so the delegate is told with the trigger already off, and
    // before the enrollments are discarded, so the setting does not stay on for a voice that is no
    // longer enrolled.
    evfPreferences->setUserEnabled(false);
    preferencesDidChange();
    // Refreshes once more by itself, so the delegate hears of this step separately.
    setVoiceTriggerEnabledOnRemoteDisplay(false);
    evfPreferences->discardAllSpeakerEnrollment();
    elvoUISpeechSynthesisVoiceManager->adjustDownloadedVoices(false);
}

// Does not look at speaker enrollment; a caller that depends on it has to check isSATEnrolled
// first.
void PreferencesStore::enableVoiceTrigger() {
    logSettings("enableVoiceTrigger()");
    evfPreferences->setUserEnabled(true);
    preferencesDidChange();
    updateInterstitials();
}

void PreferencesStore::disableVoiceTrigger() {
    evfPreferences->setUserEnabled(false);
    // Refreshes through preferencesDidChange and not languageDidChange, which calls this method,
    // so the two do not loop.
    preferencesDidChange();
}

void PreferencesStore::updateInterstitials() {
    // The result is ignored: the update is started and nothing here depends on how it ends.
    services::CoprocessorInterstitials::shared()->update([](auto) {});
}

void PreferencesStore::setVoiceTriggerEnabledWhileLocked(bool enabled) {
    userDefaultsController->setLockScreenEnabled(enabled);
    preferencesDidChange();
}

void PreferencesStore::setVoiceTriggerEnabledOnRemoteDisplay(bool enabled) {
    evfPreferences->setRemoteDisplayTriggerEnabled(enabled);
    // The remote-display setting has no cached field, so here the refresh serves to tell the
    // delegate, which can then ask isVoiceTriggerEnabledOnRemoteDisplay.
    preferencesDidChange();
}

// Hands the language to both preference services and the strings helper so that they agree, and
// synchronizes after the writes. selectedLanguageCode is not set here; the next refresh reads it
// from evfPreferences.
void PreferencesStore::setLanguageCode(const std::string& languageCode) {
    kxPreferences->setLanguageCode(languageCode);
    elvoUIPreferences->setLanguageCode(languageCode);
    vtuiStringsHelper->setLanguage(languageCode);
    kxPreferences->synchronize();
}

// selectedVoice keeps the earlier voice until the next refresh.
void PreferencesStore::setOutputVoice(const AssistantVoice& voice) {
    kxPreferences->setOutputVoice(voice);
    kxPreferences->synchronize();
}

void PreferencesStore::setUseDeviceSpeakerForTTS(KXUseDeviceSpeakerForTTS mode) {
    // Right after this call useDeviceSpeakerForTTS asks the service, while the cached
    // selectedElvoResponse still holds the value of the last refresh.
    kxPreferences->setVoiceFeedbackMode(mode);
}

void PreferencesStore::setElvoResponseShouldAlwaysPrint(bool value) {
    kxPreferences->setAlwaysPrintResponses(value);
}

void PreferencesStore::setAlwaysShowRecognizedSpeech(bool value) {
    kxPreferences->setAlwaysShowRecognizedSpeech(value);
}

void PreferencesStore::setMostRecentCustomizedKeyboardShortcut(
    const std::optional<HotKeyDictionary>& shortcut, bool qzeEnabled) {
    userDefaultsController->setMostRecentCustomShortcut(shortcut, qzeEnabled);
}

void PreferencesStore::setKeyboardShortcut(const std::optional<HotKeyDictionary>& shortcut,
                                           bool qzeEnabled) {
    // The either-Command-twice confirmation is cleared before the new shortcut is stored, and only
    // when qzeEnabled is true; with false it is left as it was.
    if (qzeEnabled) {
        userDefaultsController->setConfirmInvokedViaEitherCommandTwice(false);
    }
    userDefaultsController->setKeyboardShortcut(shortcut, qzeEnabled);
}

void PreferencesStore::setUserPreferredVoiceTriggerPhraseType(std::int64_t phraseType,
                                                              std::int64_t forDeviceType) {
    // Skips a write that would change nothing. If type 1 is already preferred for a device type,
    // asking for 1 again returns here, while asking for 0 goes on to the write. Both the read and
    // the write pass no endpoint, so they concern the same setting.
    if (phraseType == userPreferredVoiceTriggerPhraseType(forDeviceType)) {
        return;
    }
    vtPreferences->setPreferredPhraseType(phraseType, /*sender=*/std::nullopt, forDeviceType,
                                          /*endpointID=*/std::nullopt);
}

// Queries.

bool PreferencesStore::assistantIsEnabled() const {
    // Asks the service and ignores restrictions. With a nonzero restriction reason and the
    // preference on, this can be true while the cached prefsAssistantEnabled is false.
    return kxPreferences->isAssistantEnabled();
}

PreferencesStore::KXAssistantRestrictedReason PreferencesStore::assistantRestrictedReason() const {
    return services::assistantRestrictionReason();
}

bool PreferencesStore::pairedVoiceTriggerDevicesAreEarloOnly() const {
    // Needs the distribution to be exactly 1, whereas the cached headphone flag accepts anything
    // but 0. A value of 3 would therefore set that flag and still give false here.
    return evfVoiceTriggerDevices->pairedDeviceTypeDistribution() == 1;
}

bool PreferencesStore::isSATEnrolledForSelectedLanguage() const {
    // Uses the language of the last refresh, which may be absent; the overload-like isSATEnrolled
    // takes an explicit language instead.
    return evfPreferences->isSpeakerEnrolled(selectedLanguageCode);
}

bool PreferencesStore::isSATEnrolled(const std::string& forLanguageCode) const {
    return evfPreferences->isSpeakerEnrolled(forLanguageCode);
}

bool PreferencesStore::isVoiceTriggerEnabledOnRemoteDisplay() const {
    return evfPreferences->isRemoteDisplayTriggerEnabled();
}

bool PreferencesStore::remoteDisplayEverConnected() const {
    return evfPreferences->remoteDisplayEverConnected();
}

bool PreferencesStore::hasConnectedVoiceTriggerHeadphones() const {
    return evfVoiceTriggerDevices->connectedCapableHeadphones().has_value();
}

bool PreferencesStore::voiceTriggerAvailableOrInternalMicrophone() const {
    // Both values are fetched before they are combined, so the microphone is asked about even when
    // the trigger is available.
    bool available = evfPreferences->isAvailable();
    bool internalMicrophone = userDefaultsController->isEffectiveMicrophoneInternal();
    return available || internalMicrophone;
}

bool PreferencesStore::connectedHeadphonesSupportCompactTrigger() const {
    auto headphones = evfVoiceTriggerDevices->connectedCapableHeadphones();
    // No connected headphones gives false, and the phrase support is then not asked.
    return headphones && evfVoiceTriggerDevices->supportsCompactPhrase(*headphones);
}

std::string PreferencesStore::connectedVoiceTriggerHeadphonesName() const {
    auto headphones = evfVoiceTriggerDevices->connectedCapableHeadphones();
    // An empty name stands for no connected headphones.
    return headphones ? headphones->name : std::string();
}

std::vector<PreferencesStore::KXUseDeviceSpeakerForTTS> PreferencesStore::voiceFeedbackOptions()
    const {
    return {KXUseDeviceSpeakerForTTS::preferSpokenResponses, KXUseDeviceSpeakerForTTS::automatic,
            KXUseDeviceSpeakerForTTS::preferSilentResponses};
}

PreferencesStore::KXUseDeviceSpeakerForTTS PreferencesStore::useDeviceSpeakerForTTS() const {
    return kxPreferences->voiceFeedbackMode();
}

bool PreferencesStore::elvoResponseShouldAlwaysPrint() const {
    return kxPreferences->alwaysPrintResponses();
}

bool PreferencesStore::alwaysShowRecognizedSpeech() const {
    return kxPreferences->alwaysShowRecognizedSpeech();
}

std::optional<PreferencesStore::HotKeyDictionary>
PreferencesStore::mostRecentCustomizedKeyboardShortcut(bool qzeEnabled) const {
    return userDefaultsController->mostRecentCustomShortcut(qzeEnabled);
}

std::optional<PreferencesStore::HotKeyDictionary> PreferencesStore::keyboardShortcut(
    bool qzeEnabled) const {
    return userDefaultsController->keyboardShortcut(qzeEnabled);
}

std::int64_t PreferencesStore::userPreferredVoiceTriggerPhraseType(
    std::int64_t forDeviceType) const {
    return vtPreferences->preferredPhraseType(forDeviceType, /*endpointID=*/std::nullopt);
}

bool PreferencesStore::isCompactVoiceTriggerAvailable() const {
    bool compactPhrase = vtPreferences->isCompactPhraseAvailable(selectedLanguageCode);
    // The hardware is asked only if the language has a compact phrase, while the feature flag
    // below is asked regardless. All three must hold, and a missing checker counts as a flag that
    // is off.
    bool neuralEngine = compactPhrase && services::deviceSupportsNeuralEngine();
    // The flag is asked in every case.
    auto checker = featureChecker.resolve();
    bool flag = checker && checker->isEnabled(services::SpeechFeatureFlag::supportJE);
    return compactPhrase && neuralEngine && flag;
}

// Looks for a voice in the language of forVariety that resembles similarTo. With forVariety in
// "en-GB", the search is for an "en-GB" voice like similarTo. If forVariety has no language or
// nothing similar is found, forVariety itself is returned, so the caller always gets a voice.
PreferencesStore::AssistantVoice PreferencesStore::voice(const AssistantVoice& forVariety,
                                                         const AssistantVoice& similarTo) const {
    if (!forVariety.languageCode) {
        return forVariety;
    }
    return kxLocalization->similarVoice(similarTo, *forVariety.languageCode).value_or(forVariety);
}

// The background work copies the connection and the completion but not the store, so it can finish
// after the store has gone. The answer is not moved to the main thread here; a caller that needs
// it there must do that itself.
void PreferencesStore::fetchMultiUserVoiceIdentificationSetting(
    std::function<void(bool)> completion) const {
    platform::background().post(
        [connection = kxSettingsConnection, completion = std::move(completion)] {
            connection->fetchMultiUserVoiceIdentification(completion);
        });
}

// Answers with an empty list both on an error and when no codes come back, so the caller cannot
// tell the two apart. The completion is called without a check and must not be empty, since
// calling an empty std::function throws.
void PreferencesStore::fetchSupportedMultiUserLanguageCodes(
    std::function<void(std::vector<std::string>)> completion) const {
    platform::background().post(
        [connection = kxSettingsConnection, completion = std::move(completion)] {
            connection->fetchSupportedMultiUserLanguageCodes(
                [completion](std::optional<platform::plist::Array> codes,
                             std::optional<services::ServiceError> error) {
                    std::vector<std::string> texts;
                    if (codes && !error) {
                        for (const auto& code : *codes) {
                            // An entry that is not a string is kept as its description instead of
                            // being dropped, so the list has as many texts as the service sent
                            // codes.
                            texts.push_back(code.string() ? *code.string() : code.description());
                        }
                    }
                    completion(std::move(texts));
                });
        });
}

bool PreferencesStore::userSignedUpForBV() const {
    return userDefaultsController->userSignedUpForBV();
}

void PreferencesStore::setUserSignedUpForBV(bool signedUp) {
    // Passes the value on without a refresh, so the delegate is not told from here.
    userDefaultsController->setUserSignedUpForBV(signedUp);
}

}  // namespace elvo
