/*
 * Turns a switch the user has flipped, or a change in the connected remote displays, into writes
 * on the preferences store, going through the coordinator where a confirmation or training is
 * needed. A property's pair holds the user's pick as its presented value; the toggle handlers
 * compare that with the store and write nothing when the two agree. Voice trigger picks are
 * validated first, and the outcome is a direct write, a training flow or the clamshell alert.
 * Callbacks given to the coordinator hold the view model weakly, so an answer that arrives after
 * it is gone changes no setting.
 */
#include "core/Describe.h"
#include "core/Log.h"
#include "core/PreferencesViewModel.h"

namespace elvo {

namespace {

constexpr std::string_view kInitiateTrainingFlow =
    "initiateTrainingFlow(trainingRemoteDisplay:connectedDisplayIdentifiers:)";

void logSettings(std::string_view function, std::string_view message) {
    Log::info(Log::LogType::settings, function, message);
}

}  // namespace

// Neither confirmation writes the switch: the store's refresh re-syncs it, and an answer that
// leaves the assistant as it was re-reads the switch so that it never shows what the platform
// does not hold.
void PreferencesViewModel::confirmElvoUserEnabledChange() {
    auto coordinator = preferencesCoordinator.lock();
    auto pair = elvoUserEnabled.get();
    if (!coordinator || !pair) {
        return;
    }
    // An absent stored value matches neither position of the switch, so the question is still
    // asked. Equal values end here: stored true and presented true open no dialog.
    auto stored = preferencesStore->prefsAssistantEnabled;
    const bool presented = pair->userPresentedValue();
    if (stored && presented == *stored) {
        return;
    }
    std::weak_ptr<PreferencesViewModel> weak = weak_from_this();
    if (presented) {
        coordinator->showEnableAssistantWithConfirmation([weak](bool confirmed) {
            auto model = weak.lock();
            if (!model) {
                return;
            }
            if (confirmed) {
                model->preferencesStore->enableAssistant();
            } else {
                model->syncElvoUserEnabled();
            }
        });
    } else {
        coordinator->showDisableAssistantWithConfirmation([weak](bool disabled) {
            if (auto model = weak.lock(); model && disabled) {
                model->preferencesStore->disableAssistant();
            }
            // Runs after either answer. The first lock ended with its if statement, so the model
            // has to be locked again here.
            if (auto model = weak.lock()) {
                model->syncElvoUserEnabled();
            }
        });
    }
}

// Sets a new pair only when the shown value differs from the store, so a switch that already
// agrees publishes nothing. A null pair stays null until syncPreferences creates one.
void PreferencesViewModel::syncElvoUserEnabled() {
    const bool enabled = preferencesStore->assistantIsEnabled();
    auto pair = elvoUserEnabled.get();
    if (pair && pair->userPresentedValue() != enabled) {
        elvoUserEnabled.set(UIState<bool>::make(enabled));
    }
}

// Reduces the toggle and the phrase to one wanted state, checks whether turning on lacks an
// enrolment, and then applies the state, starts training or raises the alert.
void PreferencesViewModel::validateProxyVoiceTriggerToggle() {
    constexpr std::string_view function = "validateProxyVoiceTriggerToggle()";
    logSettings(function, "Validating voice trigger phrase toggle");
    // Copies: the writes below refresh the store, whose delegate then replaces these pairs.
    const auto deviceAvailable = deviceVoiceTriggerAvailable.get();
    const auto lidClosed = isInClamshellMode_;
    const auto toggle = proxyVoiceTriggerEnabled.get();
    const auto phrase = proxyVoiceTriggerPhrase.get();
    // These test for presence, not for truth: a lidClosed that holds false passes, while one never
    // synced from the store stops the validation.
    if (!deviceAvailable || !lidClosed || !toggle || !phrase) {
        return;
    }
    auto store = preferencesStore;
    const bool compactAvailable = store->isCompactVoiceTriggerAvailable();
    const bool headphones = pairedVoiceTriggerCapableHeadphone.get() == true &&
                            store->hasConnectedVoiceTriggerHeadphones();
    const auto displays = connectedRemoteDisplayIdentifiers.get();

    // The toggle decides only while the compact phrase is unavailable; otherwise the phrase picked
    // below overrides it.
    bool wanted = toggle->userPresentedValue();
    if (compactAvailable) {
        const std::uint64_t presented = phrase->userPresentedValue();
        // Anything beyond the full (0) and compact (1) phrases, OFF among them, switches voice
        // activation off.
        if (presented > 1) {
            logSettings(function, "disabling voice activation");
            wanted = false;
        } else {
            // Stored ahead of the equality check below. Going from phrase 0 to 1 with voice
            // activation already on returns at that check, so a later write would lose the new
            // phrase.
            store->setUserPreferredVoiceTriggerPhraseType(static_cast<std::int64_t>(presented),
                                                          /*forDeviceType=*/0);
            wanted = true;
        }
    }
    bool needsTraining = false;
    // Training needs something to listen through. Without an enrolment, a device lacking the
    // trigger and with no display connected skips training, and the setting is applied directly.
    if (wanted) {
        const bool enrolled = store->isSATEnrolledForSelectedLanguage();
        needsTraining = !enrolled && (*deviceAvailable || !displays.empty());
    }
    // Both the device's and the remote display's setting must already match. An absent
    // userVoiceTriggerEnabled equals neither true nor false, so it never ends the method here.
    if (store->userVoiceTriggerEnabled == wanted &&
        store->isVoiceTriggerEnabledOnRemoteDisplay() == wanted) {
        return;
    }

    // The order matters: a connected display is trained even with the lid closed, so the clamshell
    // alert is reached only when there are no displays.
    if (!needsTraining) {
        applyVoiceTriggerSettings(wanted);
    } else if (!displays.empty()) {
        initiateTrainingFlow(/*trainingRemoteDisplay=*/true, displays);
    } else if (*lidClosed && !headphones) {
        // A closed lid with nothing else to listen through cannot train.
        showClamshellAlert.set(true);
        // Reverts the control that supplied the wanted state, the phrase or the toggle, so that it
        // stops showing a choice that was not applied.
        if (compactAvailable) {
            phrase->revert();
        } else {
            toggle->revert();
        }
    } else {
        initiateTrainingFlow(/*trainingRemoteDisplay=*/false, {});
    }
}

// The device's own setting is written on each path. The remote display's setting follows while a
// display is connected, or when one was connected before, the language is enrolled and the device
// has no microphone of its own. For example, with no display now, an earlier one, an enrolment and
// no own microphone, both are written; without the enrolment, only the device's is.
void PreferencesViewModel::applyVoiceTriggerSettings(bool enabled) {
    auto store = preferencesStore;
    // Read before the first write, since a write refreshes the store and the sync that follows can
    // replace the properties these values come from.
    const bool displaysConnected = !connectedRemoteDisplayIdentifiers->empty();
    const bool skipRemote =
        !remoteDisplayEverConnected.get() || satEnrolledForCurrentLanguage.get() != true;
    const bool ownMicrophone = store->voiceTriggerAvailableOrInternalMicrophone();
    auto switchDevice = [&] {
        if (enabled) {
            store->enableVoiceTrigger();
        } else {
            store->disableVoiceTrigger();
        }
    };
    if (displaysConnected) {
        store->setVoiceTriggerEnabledOnRemoteDisplay(enabled);
        switchDevice();
        return;
    }
    switchDevice();
    if (!skipRemote && !ownMicrophone) {
        store->setVoiceTriggerEnabledOnRemoteDisplay(enabled);
    }
}

void PreferencesViewModel::initiateTrainingFlow(bool trainingRemoteDisplay,
                                                const std::set<Uuid>& connectedDisplayIdentifiers) {
    auto coordinator = preferencesCoordinator.lock();
    if (!coordinator) {
        return;
    }
    logSettings(kInitiateTrainingFlow,
                "Starting training. For Remote Display " + describe(trainingRemoteDisplay) +
                    ", using display identifiers:" + describe(connectedDisplayIdentifiers));
    std::weak_ptr<PreferencesViewModel> weak = weak_from_this();
    const bool started = coordinator->initiateTrainingFlow(
        trainingRemoteDisplay, connectedDisplayIdentifiers, [weak](bool succeeded) {
            logSettings(kInitiateTrainingFlow, "Finished training " + describe(succeeded));
            if (auto model = weak.lock()) {
                auto store = model->preferencesStore;
                if (succeeded) {
                    store->enableAssistant();
                    store->updateInterstitials();
                    store->enableVoiceTrigger();
                }
                // Runs after a failed training too, so the store's values replace a switch the
                // user turned on for it.
                store->refreshPreferences();
            }
            if (auto model = weak.lock()) {
                model->showElvoTraining.set(false);
            }
        });
    showElvoTraining.set(started);
}

// Writes only a real difference, so a pair the sync has just filled from the store is not written
// back.
void PreferencesViewModel::applyVoiceTriggerEnabledWhileLocked() {
    const auto stored = preferencesStore->userVoiceTriggerEnabledWhileLocked;
    auto pair = voiceTriggerEnabledWhileLocked.get();
    if (!stored || !pair) {
        return;
    }
    if (pair->userPresentedValue() != *stored) {
        preferencesStore->setVoiceTriggerEnabledWhileLocked(pair->userPresentedValue());
    }
}

void PreferencesViewModel::showDeleteHistoryConfirmation() {
    auto coordinator = preferencesCoordinator.lock();
    if (!coordinator) {
        return;
    }
    std::weak_ptr<PreferencesViewModel> weak = weak_from_this();
    coordinator->showDeleteElvoHistoryAlert([weak](bool firstButton, bool succeeded) {
        auto model = weak.lock();
        if (!firstButton || !model) {
            return;
        }
        // The outcome is set before the flag that shows the alert, so the alert never appears with
        // the previous result.
        model->elvoDeleteHistoryConfirmationSucceeded.set(succeeded);
        model->showElvoDeleteHistoryResponseAlert.set(true);
    });
}

void PreferencesViewModel::remoteDeviceBrowserDidChange(
    platform::services::RemoteDeviceBrowser& browser,
    const std::set<Uuid>& connectedDeviceIdentifiers) {
    auto store = preferencesStore;
    // Both properties are set before any refresh, because the sync it triggers reads them to
    // choose the voice trigger route.
    connectedRemoteDisplayIdentifiers.set(connectedDeviceIdentifiers);
    remoteDisplayEverConnected.set(store->remoteDisplayEverConnected());
    // A copy, because a refresh inside the loop may lead to the property being replaced.
    const auto identifiers = connectedRemoteDisplayIdentifiers.get();
    for (const auto& identifier : identifiers) {
        const bool compact = browser.supportsCompactPhrase(identifier);
        // The search stops at the first display that supports the compact phrase, so one such
        // display among several is enough to leave the flag true.
        remoteDisplaySupportsCompactTrigger.set(compact);
        if (compact) {
            store->refreshPreferences();
            logSettings("remoteDeviceBrowserDidChange(_:connectedDeviceIdentifiers:)",
                        "compact trigger supported in " + identifier.uuidString());
            store->refreshPreferences();
            return;
        }
    }
    store->refreshPreferences();
}

}  // namespace elvo
