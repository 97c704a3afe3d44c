/*
 * Links the keyboard shortcut menu to the store and handles the recording of a custom key.
 * updateKeyboardShortcuts loads the stored keys into the properties, and
 * validateSelectedKeyboardShortcut writes a picked entry back. The customize entry opens a
 * recording, which ends in controlTextDone with a key to store or in endCustomizingShortcut with
 * the selection put back; both remove the click monitor.
 */
#include "core/Describe.h"
#include "core/ElvoUIHotKeyUtilities.h"
#include "core/Log.h"
#include "core/PreferencesViewModel.h"
#include "platform/keyboard/ShortcutKeyEditor.h"

namespace elvo {

void PreferencesViewModel::updateKeyboardShortcuts() {
    constexpr std::string_view function = "updateKeyboardShortcuts()";
    const bool qze = qzeEnabled();
    Log::info(Log::LogType::settings, function,
              "#HotKey: updating keyboard shortcuts, qze enabled: " + describe(qze));
    auto store = preferencesStore;
    auto current = store->keyboardShortcut(qze);
    if (!current) {
        return;
    }
    auto custom = store->mostRecentCustomizedKeyboardShortcut(qze);
    // Set before the menu entry, whose hook reads this key for the custom entry; in the other
    // order it would see the previous key. Null when the store has no custom key.
    customizedKeyboardShortcut.set(custom ? UIState<HotKey>::make(*custom) : nullptr);
    Log::info(Log::LogType::settings, function,
              "#HotKey: update customized keyboard shortcut: " +
                  describe(customizedKeyboardShortcut.get()));
    syncSelectedKeyboardShortcutMenuEntry(*current);
}

// The pair is neither committed nor reverted: the store's refresh after a write replaces it.
void PreferencesViewModel::validateSelectedKeyboardShortcut() {
    const bool qze = qzeEnabled();
    auto pair = selectedKeyboardShortcutMenuEntry.get();
    if (!pair) {
        return;
    }
    auto store = preferencesStore;
    auto current = store->keyboardShortcut(qze);
    if (!current) {
        return;
    }
    Log::info(Log::LogType::settings, "validateSelectedKeyboardShortcut()",
              "#HotKey: validating keyboard shortcut, selectedKeyboardShortcut " +
                  pair->description() + ",currentKeyboardShortcut " + describe(*current) +
                  ", qzeEnabled: " + describe(qze));
    // The comparison is between menu entries. An entry that a sync derived from the stored key
    // matches here, which keeps write, refresh and sync from repeating without end.
    const auto presented = pair->userPresentedValue();
    if (presented == ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(*current, qze)) {
        return;
    }
    switch (presented) {
        case PVKeyMenuEntries::none:
            // An empty optional is stored here, unlike the group below, where an entry without a
            // key falls back to a default HotKey.
            store->setKeyboardShortcut(std::nullopt, qze);
            return;
        case PVKeyMenuEntries::holdCommandSpace:
        case PVKeyMenuEntries::holdOptionSpace:
        case PVKeyMenuEntries::functionSpace:
        case PVKeyMenuEntries::leftCommandTwice:
        case PVKeyMenuEntries::rightCommandTwice:
        case PVKeyMenuEntries::eitherCommandTwice:
            store->setKeyboardShortcut(
                ElvoUIHotKeyUtilities::getSelectedHotKeyForMenuEntry(presented).value_or(HotKey{}),
                qze);
            return;
        case PVKeyMenuEntries::customShortcut:
            // With no recorded key there is nothing to store, and the setting stays as it is.
            if (auto custom = customizedKeyboardShortcut.get()) {
                store->setKeyboardShortcut(custom->userPresentedValue(), qze);
            }
            return;
        case PVKeyMenuEntries::customize:
            // Nothing is written yet: the entry stays on customize until the recording ends.
            isCustomizingShortcut.set(true);
            return;
    }
}

void PreferencesViewModel::customTextFieldDidLoad(
    const std::shared_ptr<platform::window::NativeView>& textField) {
    auto coordinator = preferencesCoordinator.lock();
    if (!coordinator) {
        return;
    }
    // A click outside the field ends the recording the same way as cancelling it.
    coordinator->installClickOutsideMonitor(textField, [weak = weak_from_this()] {
        if (auto model = weak.lock()) {
            model->endCustomizingShortcut();
        }
    });
}

void PreferencesViewModel::endCustomizingShortcut() {
    // In place, so that the selection goes back without running its hook.
    if (auto pair = selectedKeyboardShortcutMenuEntry.get();
        pair && pair->userPresentedValue() == PVKeyMenuEntries::customize) {
        pair->revert();
    }
    isCustomizingShortcut.set(false);
    if (auto coordinator = preferencesCoordinator.lock()) {
        coordinator->removeClickOutsideMonitor();
    }
}

void PreferencesViewModel::controlTextDidBeginEditing(const platform::foundation::Notification&) {}

void PreferencesViewModel::controlTextCancelEditing(const platform::foundation::Notification&) {
    endCustomizingShortcut();
}

bool PreferencesViewModel::controlTextShouldAllowClear(const platform::foundation::Notification&) {
    return false;
}

void PreferencesViewModel::controlTextDone(platform::window::NativeView& sender) {
    const auto* editor = dynamic_cast<const platform::keyboard::ShortcutKeyEditor*>(&sender);
    if (!editor) {
        return;
    }
    const HotKey recorded = ElvoUIHotKeyUtilities::getcustomizedHotKeyFromConfigEditor(*editor);
    // The key goes in ahead of the entry, because the entry's hook takes the custom shortcut from
    // this property.
    customizedKeyboardShortcut.set(UIState<HotKey>::make(recorded));
    // Its hook already writes the new entry's shortcut while the store holds the previous one.
    syncSelectedKeyboardShortcutMenuEntry(recorded);
    const bool qze = qzeEnabled();
    auto store = preferencesStore;
    store->setMostRecentCustomizedKeyboardShortcut(recorded, qze);
    // Needed besides the hook: when the recorded key maps to the same entry as the stored one, the
    // hook returns without writing, and only this call stores the new key.
    store->setKeyboardShortcut(recorded, qze);
    isCustomizingShortcut.set(false);
    // A monitor left behind would end the next recording at its first click.
    if (auto coordinator = preferencesCoordinator.lock()) {
        coordinator->removeClickOutsideMonitor();
    }
}

}  // namespace elvo
