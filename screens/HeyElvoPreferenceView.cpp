/*
 * Shows the voice trigger setting as a switch or, where the compact phrase is available, as a
 * phrase picker with a notice under it. Both controls edit presented values and pass through
 * withPresentations, which hangs the clamshell alert and the training sheet on them. The notice
 * follows the presented phrase and so changes with the picker at once, while the controls are
 * enabled by the assistant's committed value.
 */
#include "screens/HeyElvoPreferenceView.h"

#include "platform/foundation/TextFormat.h"
#include "platform/ui/Views.h"
#include "screens/BVEnabled.h"
#include "screens/DeviceText.h"
#include "screens/DialogIcon.h"
#include "screens/ElvoToggle.h"
#include "screens/ElvoTrainingView.h"
#include "screens/PresentedValueBinding.h"

namespace elvo {

namespace ui = platform::ui;

namespace {

// These are the picker's tags and also the values compared with proxyVoiceTriggerPhrase, so they
// must match what the view model holds: 0 for the full phrase, 1 for the compact one. Off is taken
// from the view model so that the two cannot drift apart.
constexpr std::uint64_t fullPhrase = 0;
constexpr std::uint64_t compactPhrase = 1;
constexpr std::uint64_t phraseOff = PreferencesViewModel::voiceActivationPhraseOff;

}  // namespace

HeyElvoPreferenceView::HeyElvoPreferenceView(
    std::shared_ptr<PreferencesViewModel> preferencesViewModel,
    BVAvailabilityProviderReference bvAvailabilityProvider, std::string clamshellAlertTitleLabel,
    std::string clamshellAlertMessageLabel, std::string clamshellAlertButtonLabel)
    : preferencesViewModel(std::move(preferencesViewModel)),
      bvAvailabilityProvider(std::move(bvAvailabilityProvider)),
      clamshellAlertTitleLabel(std::move(clamshellAlertTitleLabel)),
      clamshellAlertMessageLabel(std::move(clamshellAlertMessageLabel)),
      clamshellAlertButtonLabel(std::move(clamshellAlertButtonLabel)) {}

std::string HeyElvoPreferenceView::defaultClamshellAlertTitleLabel() {
    // The key is the fallback here, so the alert never has a blank title.
    return deviceTextOrKey("PREFS_MESSAGE_CLAMSHELL");
}

std::string HeyElvoPreferenceView::defaultClamshellAlertMessageLabel() {
    return deviceTextOrKey("PREFS_INFORMATIVE_CLAMSHELL");
}

std::string HeyElvoPreferenceView::defaultClamshellAlertButtonLabel() {
    return deviceTextOrKey("PREFS_ALERT_CLOSE_BUTTON");
}

platform::ui::Node HeyElvoPreferenceView::body() const {
    const auto& model = preferencesViewModel;
    auto enabled = pairOr(model->elvoUserEnabled.get(), false);
    auto toggle = ui::unwrap(ui::bind(model, &PreferencesViewModel::proxyVoiceTriggerEnabled));
    auto phrase = ui::unwrap(ui::bind(model, &PreferencesViewModel::proxyVoiceTriggerPhrase));
    // The pairs must be present and some input must be able to hear the trigger. The empty node
    // goes on observing, so the row can appear later.
    if (!toggle || !phrase || !hasTriggerInput()) {
        return ui::Node(ui::Empty()).observing(model);
    }
    // Without the compact phrase the only choice is on or off, which a switch covers; the notice
    // belongs to the picker alone.
    if (!model->preferencesStore->isCompactVoiceTriggerAvailable()) {
        return withPresentations(voiceActivationSwitch(enabled, *toggle)).observing(model);
    }
    auto row = withPresentations(phrasePickerRow(enabled, *phrase));
    auto notice = voiceActivationNotice();
    // An empty notice adds no text line. The line limit is lifted so that a long notice wraps
    // instead of being cut.
    return ui::VStack({row, notice.empty() ? ui::Node(ui::Empty())
                                           : ui::Text(notice)
                                                 .font(ui::Font::subheadline())
                                                 .foregroundStyle(ui::Color::gray())
                                                 .lineLimit(std::nullopt)},
                      ui::HorizontalAlignment::leading)
        .observing(model);
}

bool HeyElvoPreferenceView::hasTriggerInput() const {
    const auto& model = preferencesViewModel;
    // Any one term is enough, and an optional without a value counts as no. A display that was
    // connected earlier counts only together with the enrolment for the current language, whereas
    // one connected now counts by itself.
    return (model->remoteDisplayEverConnected.get() &&
            model->satEnrolledForCurrentLanguage.get() == true) ||
           model->deviceVoiceTriggerAvailable.get() == true ||
           model->preferencesStore->hasConnectedVoiceTriggerHeadphones() ||
           model->pairedVoiceTriggerCapableHeadphone.get() == true ||
           !model->connectedRemoteDisplayIdentifiers->empty();
}

platform::ui::Node HeyElvoPreferenceView::voiceActivationSwitch(
    const UIStateRef<bool>& enabled, const ui::Binding<UIStateRef<bool>>& toggle) const {
    return ElvoToggle{userPresentedValue(toggle),
                      voiceActivationToggleLabel(),
                      enabled->committedValue(),
                      false,
                      "",
                      0};
}

std::string HeyElvoPreferenceView::voiceActivationToggleLabel() const {
    const auto& model = preferencesViewModel;
    auto store = model->preferencesStore;
    const bool compact = store->isCompactVoiceTriggerAvailable();
    const char* key = nullptr;
    // The first case that fits wins. Unknown device support counts as yes here, so the label keeps
    // the plain wording until the value is known.
    if (model->deviceVoiceTriggerAvailable.get().value_or(true)) {
        key = compact ? "VOICE_ACTIVATION_PHRASE_TITLE" : "PREFS_CHECKBOX_HEY_ELVO";
    } else if (store->pairedVoiceTriggerDevicesAreEarloOnly()) {
        key = compact ? "VOICE_ACTIVATION_PHRASE_TITLE_EARLO" : "PREFS_CHECKBOX_HEY_ELVO_EARLO";
    } else if (compact) {
        // The compact wording is settled before displays are looked at. Without it, a connected
        // display and no connected headphones give the display's label; connected headphones lead
        // to the generic one.
        key = "VOICE_ACTIVATION_PHRASE_TITLE_GENERIC_DEVICES";
    } else if (!model->connectedRemoteDisplayIdentifiers->empty() &&
               !store->hasConnectedVoiceTriggerHeadphones()) {
        key = "PREFS_CHECKBOX_HEY_ELVO_VISTABOX";
    } else {
        key = "PREFS_CHECKBOX_HEY_ELVO_GENERIC_DEVICES";
    }
    return deviceTextOrEmpty(key);
}

platform::ui::Node HeyElvoPreferenceView::phrasePickerRow(
    const UIStateRef<bool>& enabled, const ui::Binding<UIStateRef<std::uint64_t>>& phrase) const {
    // The selection goes by tag and not by position, so the compact phrase can stand first
    // although its value is 1.
    return ui::Picker(
               ui::Text::localized("VOICE_ACTIVATION_PHRASE_TITLE"), userPresentedValue(phrase),
               {
                   ui::Text(deviceTextOrKey("VOICE_ACTIVATION_PHRASE_COMPACT")).tag(compactPhrase),
                   ui::Text(deviceTextOrKey("VOICE_ACTIVATION_PHRASE_HE")).tag(fullPhrase),
                   ui::Text(deviceTextOrKey("VOICE_ACTIVATION_PHRASE_OFF")).tag(phraseOff),
               })
        .disabled(!enabled->committedValue())
        .accessibilityIdentifier("listen-for-picker");
}

// Works out which hardware the chosen phrase still needs, as text for the line under the picker;
// an empty result means there is nothing to say. The tests run from what is connected now to what
// was only known earlier, and the first match returns, so their order matters.
std::string HeyElvoPreferenceView::voiceActivationNotice() const {
    const auto& model = preferencesViewModel;
    auto pair = model->proxyVoiceTriggerPhrase.get();
    if (!pair) {
        return {};
    }
    const std::uint64_t phrase = pair->userPresentedValue();
    if (phrase == phraseOff) {
        return {};
    }
    auto store = model->preferencesStore;
    const bool displayConnected = !model->connectedRemoteDisplayIdentifiers->empty();
    // This repeats the display terms of hasTriggerInput, so a display that keeps the row visible
    // while disconnected can also explain itself in the notice.
    const bool displayConsidered =
        displayConnected || (model->remoteDisplayEverConnected.get() &&
                             model->satEnrolledForCurrentLanguage.get() == true);
    const bool headphones = store->hasConnectedVoiceTriggerHeadphones();
    const bool headphonesCompact = store->connectedHeadphonesSupportCompactTrigger();
    const bool deviceListens = store->voiceTriggerAvailableOrInternalMicrophone();
    const bool paired = model->pairedVoiceTriggerCapableHeadphone.get() == true;

    const std::string externalAudio = "VOICE_ACTIVATION_MUST_USE_EXTERNAL_AUDIO_NOTICE_HEADPHONE";
    const std::string compactCombined =
        "VOICE_ACTIVATION_JE_MUST_USE_EXTERNAL_AUDIO_NOTICE_COMBINED";
    // The headphones' name is outside text: it fills the format, never is one.
    auto headphonesText = [&] {
        // Being a lambda, it looks the name up only on the paths that show it.
        return platform::foundation::formatText(
            deviceTextOrEmpty("VOICE_ACTIVATION_EARLO_USE_HE_FORMAT"),
            {store->connectedVoiceTriggerHeadphonesName()});
    };

    // Every phrase other than compact and off is handled as the full one. It needs the device or
    // connected headphones; a display does not help, so with phrase 0, no listening device and no
    // headphones the notice shows even while a display is connected.
    if (phrase != compactPhrase) {
        return !deviceListens && !headphones
                   ? deviceTextOrEmpty(
                         "VOICE_ACTIVATION_HE_MUST_USE_EXTERNAL_AUDIO_NOTICE_COMBINED")
                   : std::string();
    }
    // With the device not listening, the display's own support is judged first and headphones
    // after it. A display that supports the compact phrase, joined by headphones that do not,
    // yields the text naming the headphones.
    if (displayConnected && !deviceListens) {
        if (!model->remoteDisplaySupportsCompactTrigger.get()) {
            return deviceTextOrEmpty("VOICE_ACTIVATION_VISTABOX_UNSUPPORTED");
        }
        if (!headphones) {
            return deviceTextOrEmpty(compactCombined);
        }
        return headphonesCompact ? deviceTextOrEmpty(externalAudio) : headphonesText();
    }
    // Here either no display is connected or the device listens. Headphones without compact
    // support are named even when the device listens; headphones with it need a notice only when
    // the device does not.
    if (headphones) {
        if (!headphonesCompact) {
            return headphonesText();
        }
        return deviceListens ? std::string() : deviceTextOrEmpty(externalAudio);
    }
    // Nothing connected can listen now, so the notice rests on earlier knowledge, and the display
    // goes before the headphones. A display seen before plus the enrolment gives the combined text
    // even if headphones are paired; without the enrolment, paired headphones give the
    // external-audio text.
    if (!displayConnected && !deviceListens) {
        if (displayConsidered) {
            return deviceTextOrEmpty(compactCombined);
        }
        if (paired) {
            return deviceTextOrEmpty(externalAudio);
        }
    }
    return {};
}

platform::ui::Node HeyElvoPreferenceView::withPresentations(ui::Node control) const {
    auto model = preferencesViewModel;
    auto provider = bvAvailabilityProvider;
    // The closures may run after this view value is gone, so they hold a copy, which shares the
    // same view model.
    auto view = *this;
    return control
        .alert(ui::bind(model, &PreferencesViewModel::showClamshellAlert),
               ui::Text(clamshellAlertTitleLabel),
               ui::Button(
                   ui::Text(clamshellAlertButtonLabel), [view] { view.closeClamshellAlert(); },
                   ui::ButtonRole::cancel),
               ui::Text(clamshellAlertMessageLabel))
        .dialogIcon(dialogIcon(bvEnabled(provider)))
        .sheet(ui::bind(model, &PreferencesViewModel::showElvoTraining), [model, provider] {
            return ui::Node(ElvoTrainingView{model, provider});
        });
}

void HeyElvoPreferenceView::closeClamshellAlert() const {
    // Clearing the flag is what closes the alert, as the alert is bound to it. The method can be
    // const because it changes the shared model and not the view.
    preferencesViewModel->showClamshellAlert.set(false);
}

}  // namespace elvo
