/*
 * Writes the view model's state changes to the log as text, one labelled subscription per
 * property. setupLogSinks passes each property to a shared helper, which formats the value with
 * describe and drops repeats, and keeps the returned subscriptions in sinkCancellables_.
 */
#include <string>

#include "core/Describe.h"
#include "core/Log.h"
#include "core/PreferencesViewModel.h"

namespace elvo {

namespace {

// Logs a property's value as text when it is attached and then whenever its text changes. The
// subscriber holds its label only, never the view model.
template <class T>
platform::observation::Subscription logChanges(platform::observation::Published<T>& property,
                                               std::string label) {
    // Held through a shared pointer because the lambda is not mutable and could not assign a
    // captured value. The optional starts empty, so the first text is logged even if it is an
    // empty string.
    auto last = std::make_shared<std::optional<std::string>>();
    return property.publisher().sink([label = std::move(label), last](const T& value) {
        std::string text = describe(value);
        // Text is compared, not identity: a sync that publishes a new pair with the same
        // description logs nothing.
        if (*last == text) {
            return;
        }
        *last = text;
        Log::info(Log::LogType::viewModel, "setupLogSinks()", label + " -> " + text);
    });
}

}  // namespace

// Call it once per view model. It appends without clearing, so a second call would log each change
// twice.
void PreferencesViewModel::setupLogSinks() {
    auto& sinks = sinkCancellables_;
    // The device and its trigger routes.
    sinks.push_back(logChanges(elvoUserEnabled, "Elvo User Enabled"));
    sinks.push_back(logChanges(dictationEnabled, "Dictation Enabled"));
    sinks.push_back(logChanges(selectedLanguageCode, "Selected Language"));
    sinks.push_back(logChanges(deviceVoiceTriggerAvailable, "HE available on device"));
    sinks.push_back(
        logChanges(pairedVoiceTriggerCapableHeadphone, "HE capable Headphones connected"));
    sinks.push_back(logChanges(satEnrolledForCurrentLanguage, "SAT enrolled for language"));
    sinks.push_back(logChanges(proxyVoiceTriggerEnabled, "Proxy Voice Trigger enabled"));
    sinks.push_back(
        logChanges(remoteDisplayVoiceTriggerEnabled, "Voice Trigger enabled on Remote Display"));
    sinks.push_back(logChanges(voiceTriggerEnabledWhileLocked, "Elvo on Lock Screen"));
    sinks.push_back(logChanges(remoteDisplayEverConnected, "Ever Connected to remote display"));
    sinks.push_back(
        logChanges(connectedRemoteDisplayIdentifiers, "Connected Remote Display identifiers"));
    // The alerts and sheets.
    sinks.push_back(logChanges(showElvoTraining, "Show Elvo Training"));
    sinks.push_back(logChanges(showClamshellAlert, "Show Clamshell Alert"));
    sinks.push_back(logChanges(confirmLanguageChangeWillDisableHeyElvo,
                               "Confirm Language will Disable HE Alert"));
    sinks.push_back(logChanges(confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay,
                               "Confirm Language will Disable HE Alert For Remote Display"));
    sinks.push_back(logChanges(confirmLanguageChangeWillDisableTunebayMultiUser,
                               "Confirm Language will Disable Tunebay MU"));
}

}  // namespace elvo
