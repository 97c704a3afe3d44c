#pragma once

#include <memory>
#include <string>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/host/PaneUndo.h"
#include "platform/ui/Node.h"

namespace elvo {

// The language and voice rows of the assistant section. The language row is a picker of the
// assistant's languages with the language change's confirmation alert; a pick goes to the view
// model as a new pair (its hook runs the change) with a host undo step. The voice row shows the
// committed voice, its download progress and the button that opens the voice sheet. The host's
// undo proxy comes from the environment.
struct LanguageVoiceVarietyView {
    LanguageVoiceVarietyView(
        std::shared_ptr<PreferencesViewModel> preferencesViewModel,
        BVAvailabilityProviderReference bvAvailabilityProvider,
        std::string languageAlertTitleText = defaultLanguageAlertTitleText(),
        std::string languageAlertContinueButtonText = defaultLanguageAlertContinueButtonText(),
        std::string languageAlertCancelButtonText = defaultLanguageAlertCancelButtonText());

    static std::string defaultLanguageAlertTitleText();
    static std::string defaultLanguageAlertContinueButtonText();
    static std::string defaultLanguageAlertCancelButtonText();

    platform::ui::Node body() const;

    // What the language change would switch off, for the new language; empty for nothing.
    std::string languageAlertMessage() const;
    // The picker's write: a new pair from the code shown before to the picked one, and its undo.
    void languageSelectionSetter(
        const std::string& languageCode, const UIStateRef<std::string>& shown,
        const std::shared_ptr<platform::host::PaneUndoProxy>& undoProxy) const;

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;
    std::string languageAlertTitleText;
    std::string languageAlertContinueButtonText;
    std::string languageAlertCancelButtonText;

  private:
    platform::ui::Node languageRow(
        const std::shared_ptr<platform::host::PaneUndoProxy>& undoProxy) const;
    platform::ui::Node voiceRow() const;
};

}  // namespace elvo
