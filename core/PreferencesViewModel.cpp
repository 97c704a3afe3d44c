/*
 * Builds the settings pane's view model and ties its published properties to the flows that act on
 * them. The constructor installs one hook per user-editable property, so a later assignment,
 * whether from a control or a sync, runs that property's flow. Some hooks wait for
 * hasSyncedPreferences_; the three plain optional settings go through writeThrough, which compares
 * with the store instead. Both factories make the model the store's delegate, but only the first
 * fills it from the store and starts a browser.
 */
#include "core/PreferencesViewModel.h"

#include "platform/foundation/Locale.h"
#include "platform/services/AssistantPreferences.h"

namespace elvo {

using platform::services::RemoteDeviceBrowser;

// A locale without a region counts as not GB.
bool isCurrentRegionGB() {
    auto region = platform::foundation::Locale::current().regionCode;
    return region && *region == "GB";
}

// Hooks go in before either factory assigns a property, so those first assignments already run
// them. The delegate has to wait for the factories, because the store's weak pointer needs an
// object that a shared_ptr owns.
PreferencesViewModel::PreferencesViewModel(std::shared_ptr<PreferencesStore> store)
    : preferencesStore(std::move(store)) {
    installHooks();
}

std::shared_ptr<PreferencesViewModel> PreferencesViewModel::create(
    std::shared_ptr<PreferencesStore> preferencesStore,
    std::shared_ptr<PreferencesCoordinator> preferencesCoordinator) {
    std::shared_ptr<PreferencesViewModel> model(new PreferencesViewModel(preferencesStore));
    // Nobody observes the model yet, so the stored value is not announced.
    model->remoteDisplayEverConnected.initialize(preferencesStore->remoteDisplayEverConnected());
    model->voiceDownloader_ = VoiceDownloader::create();
    preferencesStore->delegate = model;
    model->preferencesCoordinator = preferencesCoordinator;
    // The sinks come first so that they see the first sync's assignments.
    model->setupLogSinks();
    model->syncPreferences();
    // Created last, so the properties are already synced when the browser gets the model as its
    // delegate.
    model->remoteDeviceBrowser_ =
        RemoteDeviceBrowser::make(RemoteDeviceBrowser::remoteDisplayDeviceType, model);
    return model;
}

std::shared_ptr<PreferencesViewModel> PreferencesViewModel::create(
    bool elvoUserEnabled, bool dictationEnabled, bool proxyVoiceTriggerEnabled,
    bool deviceVoiceTriggerAvailable, std::shared_ptr<PreferencesStore> preferencesStore,
    std::shared_ptr<PreferencesCoordinator> preferencesCoordinator) {
    std::shared_ptr<PreferencesViewModel> model(new PreferencesViewModel(preferencesStore));
    model->voiceDownloader_ = VoiceDownloader::create();
    preferencesStore->delegate = model;
    model->preferencesCoordinator = preferencesCoordinator;
    // These assignments run their hooks as well. hasSyncedPreferences_ is still false here, so the
    // one for proxyVoiceTriggerEnabled does nothing.
    model->elvoUserEnabled.set(UIState<bool>::make(elvoUserEnabled));
    model->dictationEnabled.set(dictationEnabled);
    model->proxyVoiceTriggerEnabled.set(UIState<bool>::make(proxyVoiceTriggerEnabled));
    model->deviceVoiceTriggerAvailable.set(deviceVoiceTriggerAvailable);
    return model;
}

// The hooks belong to the properties of this object, so they may hold it raw.
void PreferencesViewModel::installHooks() {
    elvoUserEnabled.setHook([this] { confirmElvoUserEnabledChange(); });
    // A sync assigns this property too; without the gate, loading the stored value would be
    // validated like a user's toggle.
    proxyVoiceTriggerEnabled.setHook([this] {
        if (hasSyncedPreferences_) {
            validateProxyVoiceTriggerToggle();
        }
    });
    proxyVoiceTriggerPhrase.setHook([this] {
        if (hasSyncedPreferences_) {
            validateProxyVoiceTriggerToggle();
        }
    });
    voiceTriggerEnabledWhileLocked.setHook([this] { applyVoiceTriggerEnabledWhileLocked(); });
    selectedLanguageCode.setHook([this] { evaluateLanguageChange(); });
    selectedVoiceInfo.setHook([this] { previewSelectedVoice(); });
    // The method itself waits for a finished sync.
    selectedVarietyInfo.setHook([this] { updateVoiceForSelectedVariety(); });
    selectedKeyboardShortcutMenuEntry.setHook([this] { validateSelectedKeyboardShortcut(); });
    selectedElvoResponse.setHook([this] {
        if (hasSyncedPreferences_) {
            applySelectedElvoResponse();
        }
    });
    alwaysPrintElvoResponseEnabled.setHook([this] {
        // T is deduced from the value, the getter and the setter together, so all three must agree
        // exactly; a setter taking a const reference would not match.
        writeThrough(alwaysPrintElvoResponseEnabled.get(),
                     &PreferencesStore::elvoResponseShouldAlwaysPrint,
                     &PreferencesStore::setElvoResponseShouldAlwaysPrint);
    });
    alwaysShowRecognizedSpeechEnabled.setHook([this] {
        writeThrough(alwaysShowRecognizedSpeechEnabled.get(),
                     &PreferencesStore::alwaysShowRecognizedSpeech,
                     &PreferencesStore::setAlwaysShowRecognizedSpeech);
    });
    selectedVoiceFeedback.setHook([this] {
        writeThrough(selectedVoiceFeedback.get(), &PreferencesStore::useDeviceSpeakerForTTS,
                     &PreferencesStore::setUseDeviceSpeakerForTTS);
    });
}

// Compared with the store, never with the previous value, so a sync writes nothing back.
template <class T>
void PreferencesViewModel::writeThrough(const std::optional<T>& value,
                                        T (PreferencesStore::*stored)() const,
                                        void (PreferencesStore::*set)(T)) {
    // Absent means not read yet, so there is nothing to write.
    if (!value) {
        return;
    }
    auto store = preferencesStore;
    // With true stored, a sync assigning true stops here, while a user's switch to false differs
    // and is written.
    if (((*store).*stored)() == *value) {
        return;
    }
    ((*store).*set)(*value);
}

bool PreferencesViewModel::qzeEnabled() const {
    auto provider = bvAvailabilityProvider.lock();
    return provider && provider->qzeEnabled();
}

// Asks the shared platform preferences directly, not the store; every status other than 2 gives
// false.
bool PreferencesViewModel::isElvoDataSharingOptedOut() const {
    constexpr std::int64_t optedOut = 2;
    return platform::services::AssistantPreferences::shared()->dataSharingOptInStatus() == optedOut;
}

}  // namespace elvo
