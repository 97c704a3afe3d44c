/*
 * Builds the section's node tree from the view model's current values. body() reads the assistant
 * and trigger pairs once and passes them on, so the locked row and the first footer judge by the
 * same values within a render. Both footers end in privacyFooter, which ties one view-model flag
 * to the link and to the sheet host placed while that flag is true.
 */
#include "screens/CustomizeElvoPreferencesSectionView.h"

#include "platform/foundation/StringTable.h"
#include "platform/ui/Views.h"
#include "screens/BVEnabled.h"
#include "screens/DeleteHistoryView.h"
#include "screens/ElvoAndPrivacySheetView.h"
#include "screens/ElvoResponsesView.h"
#include "screens/ElvoToggle.h"
#include "screens/EnableElvoSectionView.h"
#include "screens/HeyElvoPreferenceView.h"
#include "screens/KeyboardShortcutView.h"
#include "screens/LanguageVoiceVarietyView.h"
#include "screens/PXKBundleManager.h"
#include "screens/PXKPrivacySheetView.h"
#include "screens/PresentedValueBinding.h"
#include "screens/TextWithLink.h"

namespace elvo {

namespace ui = platform::ui;
using Model = PreferencesViewModel;

platform::ui::Node CustomizeElvoPreferencesSectionView::body() const {
    const auto& model = preferencesViewModel;
    const auto& provider = bvAvailabilityProvider;
    // The fallback lets the code below dereference both pairs without a check. A missing pair
    // counts as off, so neither the locked row nor the processing footer shows before the values
    // are there.
    auto assistant = pairOr(model->elvoUserEnabled.get(), false);
    auto trigger = pairOr(model->proxyVoiceTriggerEnabled.get(), false);
    return ui::Group{
        EnableElvoSectionView{model},
        HeyElvoPreferenceView(model, provider),
        allowWhenLockedRow(assistant, trigger),
        KeyboardShortcutView{model, provider},
        LanguageVoiceVarietyView(model, provider),
        DeleteHistoryView{model, provider},
        ElvoResponsesView{model},
        assistant->committedValue() ? deviceProcessingFooter() : ui::Node(ui::Empty()),
        bvEnabled(provider) ? intelligencePrivacyFooter() : ui::Node(ui::Empty()),
    }
        .observing(model);
}

platform::ui::Node CustomizeElvoPreferencesSectionView::allowWhenLockedRow(
    const UIStateRef<bool>& assistant, const UIStateRef<bool>& trigger) const {
    const auto& model = preferencesViewModel;
    // An absent pair gives an empty optional, and the row is then left out instead of showing a
    // guessed state.
    auto locked = ui::unwrap(ui::bind(model, &Model::voiceTriggerEnabledWhileLocked));
    if (!locked) {
        return ui::Empty();
    }
    // One listening input is enough, and an optional without a value counts as no. With both
    // optionals empty and one display connected the result is still true.
    const bool canListen = model->deviceVoiceTriggerAvailable.get().value_or(false) ||
                           model->pairedVoiceTriggerCapableHeadphone.get().value_or(false) ||
                           !model->connectedRemoteDisplayIdentifiers->empty();
    // The committed value decides, so a trigger the user has switched on appears here only after
    // the change is committed.
    if (!canListen || !trigger->committedValue()) {
        return ui::Empty();
    }
    // The switch edits the presented value, while the committed assistant value enables it: with
    // the trigger on and the assistant off, the row shows but is disabled.
    return ElvoToggle{userPresentedValue(*locked),
                      platform::foundation::localized("ALLOW_WHEN_LOCKED_LABEL"),
                      assistant->committedValue(),
                      false,
                      "",
                      0};
}

platform::ui::Node CustomizeElvoPreferencesSectionView::deviceProcessingFooter() const {
    const auto& model = preferencesViewModel;
    // Sharing that is not opted out takes the first text and its own sheet. Otherwise the sheet
    // about the assistant is used and the intelligence feature picks only the text. Each branch
    // binds a different flag, so a link opens the sheet that belongs to its text.
    if (!model->isElvoDataSharingOptedOut()) {
        auto flag = ui::bind(model, &Model::showImproveElvoAndDictationSheet);
        const auto& identifier = PXKBundleManager::improveElvoDictationIdentifier;
        return privacyFooter("BV_ASK_ELVO_DEVICE_PROCESSING_SHARING_FOOTER_TEXT_DESKO",
                             PXKBundleManager::privacyButtonTitle(identifier), flag,
                             PXKPrivacySheetView{flag, identifier});
    }
    auto flag = ui::bind(model, &Model::showAboutElvoAndPrivacySheet);
    return privacyFooter(bvEnabled(bvAvailabilityProvider)
                             ? "BV_ASK_ELVO_DEVICE_PROCESSING_NO_SHARING_FOOTER_TEXT_DESKO"
                             : "ASK_ELVO_DEVICE_PROCESSING_FOOTER_TEXT_DESKO",
                         PXKBundleManager::privacyButtonTitle(elvoPrivacyBundleIdentifier), flag,
                         ElvoAndPrivacySheetView{flag});
}

platform::ui::Node CustomizeElvoPreferencesSectionView::intelligencePrivacyFooter() const {
    auto flag = ui::bind(preferencesViewModel, &Model::showElvoIEPrivacySheet);
    const auto& identifier = PXKBundleManager::intelligenceEngineIdentifier;
    return privacyFooter("BV_PRIVACY_DESCRIPTION", PXKBundleManager::privacyButtonTitle(identifier),
                         flag, PXKPrivacySheetView{flag, identifier});
}

platform::ui::Node CustomizeElvoPreferencesSectionView::privacyFooter(
    const std::string& textKey, const std::optional<std::string>& linkTitle, ui::Binding<bool> flag,
    ui::Node sheetHost) {
    // A missing link title drops the link line only; the sheet host below still depends on the
    // flag alone.
    std::vector<ui::Node> lines{ui::Text(platform::foundation::localized(textKey))};
    if (linkTitle) {
        lines.push_back(TextWithLink{"%@", *linkTitle, flag});
    }
    // As an overlay, the host does not shift the footer's lines. The flag is read while the tree
    // is built, so the sheet comes and goes through the rebuild that observing the model in body()
    // brings.
    return ui::VStack(std::move(lines), ui::HorizontalAlignment::leading)
        .font(ui::Font::subheadline())
        .foregroundStyle(ui::Color::secondary())
        .overlay(flag.get() ? std::move(sheetHost) : ui::Node(ui::Empty()), ui::Alignment::center);
}

}  // namespace elvo
