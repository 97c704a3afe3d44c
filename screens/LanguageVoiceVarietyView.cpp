/*
 * Builds the language picker and the voice line from the view model's pairs, each row staying
 * empty until the values it needs are present. A picked language goes through the selection setter
 * into a new pair on the model. The model's alert flag brings up the confirmation, whose buttons
 * hand the decision back to the model as a confirm or a cancel call. The language row works with
 * the presented language, so it shows a pick still awaiting an answer, while the voice row shows
 * only the committed voice.
 */
#include "screens/LanguageVoiceVarietyView.h"

#include "platform/foundation/TextFormat.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/ui/Views.h"
#include "screens/BVEnabled.h"
#include "screens/ChoiceUndo.h"
#include "screens/CircularProgressViewStyle.h"
#include "screens/DeviceText.h"
#include "screens/DialogIcon.h"
#include "screens/SelectVoiceButton.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;

// The parameters have the members' names; inside the initialisers those names mean the parameters,
// which are moved from, so a constructor body added here must not read them. Default texts are
// fetched at each construction, not once per process.
LanguageVoiceVarietyView::LanguageVoiceVarietyView(
    std::shared_ptr<PreferencesViewModel> preferencesViewModel,
    BVAvailabilityProviderReference bvAvailabilityProvider, std::string languageAlertTitleText,
    std::string languageAlertContinueButtonText, std::string languageAlertCancelButtonText)
    : preferencesViewModel(std::move(preferencesViewModel)),
      bvAvailabilityProvider(std::move(bvAvailabilityProvider)),
      languageAlertTitleText(std::move(languageAlertTitleText)),
      languageAlertContinueButtonText(std::move(languageAlertContinueButtonText)),
      languageAlertCancelButtonText(std::move(languageAlertCancelButtonText)) {}

std::string LanguageVoiceVarietyView::defaultLanguageAlertTitleText() {
    return deviceTextOrKey("PREFS_ALERT_CHANGE_LANGUAGE_MESSAGE");
}

std::string LanguageVoiceVarietyView::defaultLanguageAlertContinueButtonText() {
    return deviceTextOrKey("PREFS_ALERT_CONTINUE_BUTTON");
}

std::string LanguageVoiceVarietyView::defaultLanguageAlertCancelButtonText() {
    return deviceTextOrKey("PREFS_ALERT_CANCEL_BUTTON");
}

platform::ui::Node LanguageVoiceVarietyView::body() const {
    auto view = *this;
    // The undo proxy can only be read inside this closure, where the environment is at hand; it is
    // passed on to the language row, the one that registers undo steps.
    return ui::WithEnvironment([view](const ui::Environment& environment) {
               return ui::Node(
                   ui::Group{view.languageRow(environment[host::paneUndoProxy]), view.voiceRow()});
           })
        .observing(preferencesViewModel);
}

platform::ui::Node LanguageVoiceVarietyView::languageRow(
    const std::shared_ptr<host::PaneUndoProxy>& undoProxy) const {
    const auto& model = preferencesViewModel;
    auto enabled = model->elvoUserEnabled.get();
    auto language = model->selectedLanguageCode.get();
    const auto& codes = model->supportedLanguageCodes.get();
    // This tests that the values are present, not what they hold: a switch that is present but off
    // still gives a row, with the picker disabled.
    if (!enabled || !language || !codes) {
        return ui::Empty();
    }
    // Each option is tagged with its language code, the value the selection reads and writes, so
    // the displayed name plays no part in matching.
    std::vector<ui::Node> options;
    options.reserve(codes->size());
    for (const auto& code : *codes) {
        // Language names are shown as the localisation service gives them.
        options.push_back(ui::Text(model->getLocalizedStringForLanguage(code)).tag(code).id(code));
    }
    auto view = *this;
    // The closures hold the language pair itself, not the reference to the code list, which is
    // used only while the row is being built.
    ui::Binding<std::string> selection([language] { return language->userPresentedValue(); },
                                       [view, language, undoProxy](std::string code) {
                                           view.languageSelectionSetter(code, language, undoProxy);
                                       });
    // The alert hangs on the picker but is driven by the model's flag, so a pick does not open it
    // directly. Its message is worked out while the row is built, from the flags as they stand
    // then.
    return ui::Picker(ui::Text::localized("LANGUAGE_LABEL"), selection, std::move(options))
        .accessibilityIdentifier("language-picker")
        .disabled(!enabled->committedValue())
        .alert(ui::bind(model, &PreferencesViewModel::showLanguageAlert),
               ui::Text(languageAlertTitleText),
               ui::VStack{
                   ui::Button(ui::Text(languageAlertContinueButtonText),
                              [model] { model->confirmLanguageChange(); }),
                   ui::Button(
                       ui::Text(languageAlertCancelButtonText),
                       [model] { model->cancelLanguageChange(); }, ui::ButtonRole::cancel),
               },
               ui::Text(languageAlertMessage()))
        .dialogIcon(dialogIcon(bvEnabled(bvAvailabilityProvider)));
}

void LanguageVoiceVarietyView::languageSelectionSetter(
    const std::string& languageCode, const UIStateRef<std::string>& shown,
    const std::shared_ptr<host::PaneUndoProxy>& undoProxy) const {
    // Copied out first because it serves three times: for the comparison, as the new pair's
    // committed value and as the undo value. With "en" shown and "fr" picked, the pair becomes
    // committed "en", presented "fr", and undo returns to "en". Picking "en" again does nothing.
    const std::string before = shown->userPresentedValue();
    if (languageCode == before) {
        return;
    }
    assignWithUndo(preferencesViewModel, &PreferencesViewModel::selectedLanguageCode,
                   UIState<std::string>::make(before, languageCode), before, "LANGUAGE_UNDO",
                   undoProxy);
}

std::string LanguageVoiceVarietyView::languageAlertMessage() const {
    const auto& model = preferencesViewModel;
    const auto multiUser = model->confirmLanguageChangeWillDisableTunebayMultiUser.get();
    const auto heyElvo = model->confirmLanguageChangeWillDisableHeyElvo.get();
    const auto remoteDisplay = model->confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay.get();
    auto language = model->selectedLanguageCode.get();
    // Each flag is optional: the test here asks whether its answer is known, and the dereference
    // below reads the answer. One unknown flag gives no message at all.
    if (!multiUser || !heyElvo || !remoteDisplay || !language) {
        return {};
    }
    // The language's name is outside text: it fills the format, never is one.
    const std::string name = model->getLocalizedStringForLanguage(language->userPresentedValue());
    // Multi-user is tested first because its texts cover the combined case: with both it and
    // heyElvo true, the text names both losses. Only these two texts are filled with the
    // language's name.
    if (*multiUser) {
        return platform::foundation::formatText(
            deviceTextOrEmpty(*heyElvo ? "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_HEY_ELVO_MULTI_USER"
                                       : "PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_MULTI_USER"),
            {name});
    }
    // Multi-user is false from here on. Either flag is enough, so remoteDisplay alone gives the
    // same text as heyElvo alone.
    if (*heyElvo || *remoteDisplay) {
        return deviceTextOrEmpty("PREFS_ALERT_CHANGE_LANGUAGE_DISABLE_HEY_ELVO");
    }
    return {};
}

platform::ui::Node LanguageVoiceVarietyView::voiceRow() const {
    const auto& model = preferencesViewModel;
    auto voice = model->selectedVoiceInfo.get();
    if (!voice) {
        return ui::Empty();
    }
    const auto committed = voice->committedValue();
    ui::Node progress = ui::Empty();
    // Downloads are keyed by voice name, so a voice without a name cannot be looked up and shows
    // no progress.
    if (committed.name) {
        const auto& downloads = model->voiceDownloadProgress.get();
        if (auto entry = downloads.find(*committed.name); entry != downloads.end()) {
            // The total is 1.0, so the stored value is read as a fraction: 0.25 shows a quarter
            // done.
            progress = ui::ProgressView(entry->second, 1.0)
                           .progressViewStyle(CircularProgressViewStyle(false));
        }
    }
    return ui::HStack{
        ui::Label(ui::Text::localized("VOICE_LABEL")),
        ui::Spacer(),
        ui::Text(model->getLocalizedStringForVoiceAndRegion(committed))
            .foregroundStyle(ui::Color::secondary()),
        progress,
        SelectVoiceButton{model},
    };
}

}  // namespace elvo
