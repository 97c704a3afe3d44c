/*
 * Builds the shortcut row and turns a menu choice into an assignment on the view model. The body
 * reads the selected entry's pair and hands it, with the undo proxy from the environment, to the
 * control builder, which returns the recording field or the picker; the picker's write ends in the
 * selection setter. The provider is asked for QZE mode during each build, and the answer decides
 * both which entries are offered and whether a caption is added.
 */
#include "screens/KeyboardShortcutView.h"

#include "core/ElvoUIHotKeyUtilities.h"
#include "core/PVKeyMenuEntriesDescription.h"
#include "platform/foundation/StringTable.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/ui/Views.h"
#include "screens/ChoiceUndo.h"
#include "screens/CustomizeKeyboardShortcutTextField.h"
#include "screens/PresentedValueBinding.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;
using Entry = platform::keyboard::PVKeyMenuEntries;

namespace {

// The tag is the entry itself, the same type the picker's selection binding carries, so items are
// matched by entry and not by their localised text.
ui::Node menuItem(Entry entry) {
    return ui::Text::localized(description(entry)).tag(entry);
}

}  // namespace

platform::ui::Node KeyboardShortcutView::body() const {
    const auto& model = preferencesViewModel;
    auto entryState = model->selectedKeyboardShortcutMenuEntry.get();
    // The empty node observes the model too, so the row can still appear once the entry has been
    // read.
    if (!entryState) {
        return ui::Node(ui::Empty()).observing(model);
    }
    // The closure can run after this call has returned, so it holds a copy of the view and the
    // pair instead of `this`.
    auto view = *this;
    return ui::WithEnvironment([view, entryState](const ui::Environment& environment) {
               std::vector<ui::Node> rows{ui::LabeledContent(
                   ui::Text::localized("KEYBOARD_SHORTCUT_LABEL"),
                   view.shortcutControl(entryState, environment[host::paneUndoProxy]))};
               if (view.isQZEMode()) {
                   rows.push_back(
                       ui::Text(platform::foundation::localized(
                                    captionText(entryState->userPresentedValue())))
                           .font(ui::Font::subheadline())
                           .foregroundStyle(ui::Color::secondary())
                           .accessibilityIdentifier("qze-elvo-keyboard-shortcut-description"));
               }
               return ui::Node(ui::VStack(std::move(rows), ui::HorizontalAlignment::leading));
           })
        .observing(model);
}

bool KeyboardShortcutView::isQZEMode() const {
    // A provider that has gone away counts as not QZE, which gives the hold and function entries
    // and no caption.
    auto provider = bvAvailabilityProvider.lock();
    return provider && provider->qzeEnabled();
}

platform::ui::Node KeyboardShortcutView::shortcutControl(
    const UIStateRef<Entry>& entryState,
    const std::shared_ptr<host::PaneUndoProxy>& undoProxy) const {
    const auto& model = preferencesViewModel;
    auto enabled = pairOr(model->elvoUserEnabled.get(), false);
    // Recording takes precedence over the picker, and the field is returned without the enabled
    // check that the picker gets below.
    if (model->isCustomizingShortcut.get()) {
        return CustomizeKeyboardShortcutTextField{model, ""};
    }
    auto view = *this;
    // The write does not change the captured pair in place: the setter still needs the entry
    // presented before, both for the new pair and for the undo.
    ui::Binding<Entry> selection([entryState] { return entryState->userPresentedValue(); },
                                 [view, entryState, undoProxy](Entry chosen) {
                                     view.selectionSetter(entryState, chosen, undoProxy);
                                 });
    return ui::Picker(ui::Text::localized("KEYBOARD_SHORTCUT_LABEL"), selection, pickerContent())
        .attribute("labels", "hidden")
        .disabled(!enabled->committedValue())
        .accessibilityIdentifier("keyboard-shortcut-picker");
}

std::vector<platform::ui::Node> KeyboardShortcutView::pickerContent() const {
    const bool qze = isQZEMode();
    std::vector<ui::Node> custom;
    // The recorded shortcut has an item only while one exists, whereas the customize item is added
    // regardless, so this section is never empty.
    if (auto shortcut = preferencesViewModel->customizedKeyboardShortcut.get()) {
        custom.push_back(ui::Text(ElvoUIHotKeyUtilities::getcustomizedHotKeyString(
                                      shortcut->userPresentedValue()))
                             .tag(Entry::customShortcut));
    }
    custom.push_back(menuItem(Entry::customize));
    return {
        ui::Section{menuItem(Entry::none)},
        qze ? ui::Section{menuItem(Entry::leftCommandTwice), menuItem(Entry::rightCommandTwice),
                          menuItem(Entry::eitherCommandTwice)}
            : ui::Section{menuItem(Entry::holdCommandSpace), menuItem(Entry::holdOptionSpace),
                          menuItem(Entry::functionSpace)},
        ui::Section(std::move(custom)),
    };
}

void KeyboardShortcutView::selectionSetter(
    const UIStateRef<Entry>& entryState, Entry chosen,
    const std::shared_ptr<host::PaneUndoProxy>& undoProxy) const {
    // With none presented and functionSpace chosen, the new pair has none as committed and
    // functionSpace as presented, and the undo is given none. Choosing the entry already presented
    // returns early, so it neither runs the hook nor adds an undo step.
    const Entry previous = entryState->userPresentedValue();
    if (chosen == previous) {
        return;
    }
    assignWithUndo(preferencesViewModel, &PreferencesViewModel::selectedKeyboardShortcutMenuEntry,
                   UIState<Entry>::make(previous, chosen), previous, "KEYBOARD_SHORTCUT_UNDO",
                   undoProxy);
}

// Returns a string table key, which the body localises. The hold entries, functionSpace and
// customize fall to the default.
std::string KeyboardShortcutView::captionText(Entry presented) {
    switch (presented) {
        case Entry::leftCommandTwice:
        case Entry::rightCommandTwice:
        case Entry::eitherCommandTwice:
            return "KEYBOARD_SHORTCUT_TYPE_TO_ELVO_DESCRIPTION";
        case Entry::none:
        case Entry::customShortcut:
            return "KEYBOARD_SHORTCUT_DESCRIPTION";
        default:
            return {};
    }
}

}  // namespace elvo
