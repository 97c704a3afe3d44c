/*
 * Copies the store's cached settings into the view model's published properties, so that the
 * interface follows the store. Each change reported through PreferencesDidChange runs
 * syncPreferences, which goes through the caches first and then derives the voice trigger and
 * keyboard shortcut state from what it has set. Voice downloads started along the way report back
 * through a handler that keeps a progress map on the main queue. applySelectedElvoResponse goes
 * the other way and writes a pick to the store.
 */
#include <algorithm>

#include "core/ElvoUIHotKeyUtilities.h"
#include "core/Log.h"
#include "core/PreferencesViewModel.h"
#include "platform/Platform.h"
#include "platform/foundation/Collator.h"

namespace elvo {

namespace {

// The device types of the preferred trigger phrase: the device itself, a remote display.
constexpr std::int64_t deviceTypeOwnDevice = 0;
constexpr std::int64_t deviceTypeRemoteDisplay = 3;

// T is deduced from the argument, so callers unwrap an optional first; passing it whole would
// build a pair of optionals.
template <class T>
UIStateRef<T> pairOf(T value) {
    return UIState<T>::make(std::move(value));
}

}  // namespace

// A copy, never a write back: steps that find their cache absent leave the property alone.
void PreferencesViewModel::syncPreferences() {
    // The hooks may refresh the store, which replaces its caches; keep the store itself.
    auto store = preferencesStore;
    if (store->prefsAssistantEnabled) {
        elvoUserEnabled.set(pairOf(*store->prefsAssistantEnabled));
    }
    dictationEnabled.set(store->prefsDictationEnabled);
    assistantIsRestricted.set(store->assistantRestrictedReason());
    if (store->deviceVoiceTriggerAvailable) {
        deviceVoiceTriggerAvailable.set(store->deviceVoiceTriggerAvailable);
    }
    if (store->isClamshellMode) {
        isInClamshellMode_ = store->isClamshellMode;
    }
    if (store->pairedVoiceTriggerCapableHeadphone) {
        pairedVoiceTriggerCapableHeadphone.set(store->pairedVoiceTriggerCapableHeadphone);
    }
    if (store->userVoiceTriggerEnabledWhileLocked) {
        voiceTriggerEnabledWhileLocked.set(pairOf(*store->userVoiceTriggerEnabledWhileLocked));
    }
    remoteDisplayVoiceTriggerEnabled.set(pairOf(store->isVoiceTriggerEnabledOnRemoteDisplay()));
    if (store->selectedElvoResponse) {
        selectedElvoResponse.set(pairOf(*store->selectedElvoResponse));
    }
    if (store->selectedLanguageCode && store->supportedLanguageCodes) {
        // Both caches are copied before the first set, since a hook it runs may refresh the store
        // and replace them.
        auto code = *store->selectedLanguageCode;
        auto codes = *store->supportedLanguageCodes;
        satEnrolledForCurrentLanguage.set(store->isSATEnrolledForSelectedLanguage());
        selectedLanguageCode.set(pairOf(std::move(code)));
        supportedLanguageCodes.set(sortedByLanguageName(std::move(codes)));
    }
    if (store->selectedVoice && store->availableVoices) {
        auto voice = *store->selectedVoice;
        auto voices = *store->availableVoices;
        updateVarietiesForSelectedLanguage(voices, voice);
        // An absent value counts as not enabled: only a stored true asks for the voice, and
        // otherwise downloads in progress are cancelled.
        if (store->prefsAssistantEnabled == true) {
            voiceDownloader_->downloadVoice(voice, /*optimisticDownloadForVoicePreview=*/false,
                                            downloadProgressHandler(voice));
        } else {
            voiceDownloader_->cancelAllOngoingVoiceDownloads();
        }
    }
    alwaysPrintElvoResponseEnabled.set(store->elvoResponseShouldAlwaysPrint());
    alwaysShowRecognizedSpeechEnabled.set(store->alwaysShowRecognizedSpeech());
    voiceFeedbackOptions.set(store->voiceFeedbackOptions());
    selectedVoiceFeedback.set(store->useDeviceSpeakerForTTS());
    // Must follow the language step, because it reads satEnrolledForCurrentLanguage from the
    // property rather than from the store.
    syncProxyVoiceTriggerState();
    updateKeyboardShortcuts();
    hasSyncedPreferences_ = true;
}

// Stable: codes whose names collate equal keep the store's order.
std::vector<std::string> PreferencesViewModel::sortedByLanguageName(
    std::vector<std::string> codes) const {
    // Built once and shared by all comparisons. The order follows the languages' localized names,
    // while the returned list still holds the codes.
    auto collator = platform::foundation::Collator::forCurrentLocale();
    std::stable_sort(codes.begin(), codes.end(), [&](const std::string& a, const std::string& b) {
        return collator.compare(getLocalizedStringForLanguage(a),
                                getLocalizedStringForLanguage(b)) < 0;
    });
    return codes;
}

// Which route serves the trigger (the device's own side or the remote display) decides which
// setting the switch and the phrase show.
void PreferencesViewModel::syncProxyVoiceTriggerState() {
    auto store = preferencesStore;
    const bool everConnected = remoteDisplayEverConnected.get();
    const bool enrolled = satEnrolledForCurrentLanguage.get() == true;
    const bool connected = !connectedRemoteDisplayIdentifiers->empty();
    const bool headphones = store->hasConnectedVoiceTriggerHeadphones();
    const bool microphone = store->voiceTriggerAvailableOrInternalMicrophone();
    const auto userEnabled = store->userVoiceTriggerEnabled;
    // Without the user's own setting no route can be shown, so the phrase and the switch keep
    // their last values.
    if (!userEnabled) {
        return;
    }
    const bool remoteEnabled = store->isVoiceTriggerEnabledOnRemoteDisplay();

    // An earlier display counts as a route only with an enrolment. Take no microphone, no
    // headphones and a display that was connected once but is not now: if enrolled, ownRoute is
    // false and the remote setting is shown with device type 3; if not enrolled, ownRoute is true
    // and the user's own setting is shown with type 0.
    const bool noRemoteRoute = !(everConnected && enrolled) && !connected;
    const bool ownRoute = microphone || headphones || noRemoteRoute;
    bool enabled = remoteEnabled;
    std::int64_t deviceType = deviceTypeOwnDevice;
    // One case mixes the two: with a display connected, a microphone and no headphones, the switch
    // keeps the remote setting while the phrase comes from device type 0.
    if (!ownRoute) {
        deviceType = deviceTypeRemoteDisplay;
    } else if (!connected || headphones) {
        enabled = *userEnabled;
    }
    // A disabled trigger shows the off phrase whatever type is stored. The stored type is not
    // touched, so it is shown again once the trigger is on.
    const std::uint64_t phrase =
        enabled ? static_cast<std::uint64_t>(store->userPreferredVoiceTriggerPhraseType(deviceType))
                : voiceActivationPhraseOff;
    proxyVoiceTriggerPhrase.set(pairOf(phrase));
    proxyVoiceTriggerEnabled.set(pairOf(enabled));
}

void PreferencesViewModel::syncSelectedKeyboardShortcutMenuEntry(const HotKey& hotKey) {
    selectedKeyboardShortcutMenuEntry.set(
        pairOf(ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(hotKey, qzeEnabled())));
}

void PreferencesViewModel::PreferencesDidChange(PreferencesStore&) {
    Log::info(Log::LogType::settings, "PreferencesDidChange(_:)",
              "Preference Store detected a change");
    // Lowered before the sync, which raises it again as its last step.
    hasSyncedPreferences_ = false;
    syncPreferences();
}

void PreferencesViewModel::deviceLidDidOpen(PreferencesStore&) {
    // The alert is about a closed lid, so opening the lid removes its cause.
    showClamshellAlert.set(false);
}

void PreferencesViewModel::profilePreferencesDidChange(PreferencesStore&) {
    Log::info(Log::LogType::settings, "profilePreferencesDidChange(_:)",
              "profile preference change detected, updating external intelligence availability.");
}

// Writes only the three modes named below; a null pair or a value outside them leaves the store
// unchanged.
void PreferencesViewModel::applySelectedElvoResponse() {
    auto pair = selectedElvoResponse.get();
    if (!pair) {
        return;
    }
    auto mode = pair->userPresentedValue();
    switch (mode) {
        case KXUseDeviceSpeakerForTTS::automatic:
        case KXUseDeviceSpeakerForTTS::preferSpokenResponses:
        case KXUseDeviceSpeakerForTTS::preferSilentResponses:
            preferencesStore->setUseDeviceSpeakerForTTS(mode);
            return;
    }
}

// Returns a handler that may outlive the view model: it holds the model weakly and its own copy of
// the voice. Each report is moved to the main queue before the model is touched, so the map is
// changed there whichever thread the report comes from.
VoiceDownloader::ProgressHandler PreferencesViewModel::downloadProgressHandler(
    const AssistantVoice& voice) {
    return [weak = weak_from_this(), voice](std::optional<float> progress) {
        platform::mainQueue().async([weak, voice, progress] {
            auto model = weak.lock();
            // The map is keyed by name; a voice without one has no entry to keep.
            if (!model || !voice.name) {
                return;
            }
            // The end of a download that never reported (an installed voice) changes nothing.
            if (!progress && !model->voiceDownloadProgress->contains(*voice.name)) {
                return;
            }
            model->voiceDownloadProgress.modify([&](std::map<std::string, float>& entries) {
                // A number is progress and an empty value is the end: 0.4 sets the voice's entry
                // to 0.4, and a later empty report erases it.
                if (progress) {
                    entries[*voice.name] = *progress;
                } else {
                    entries.erase(*voice.name);
                }
            });
        });
    };
}

}  // namespace elvo
