/*
 * Drives the keyboard shortcut row by picking menu entries, pressing keys and clicking, then reads
 * the outcome from the view model, the rendered outline, the undo proxy and the event monitors.
 * The row tests share a fixture that mounts the row on a ScreenHarness. Choosing the customise
 * entry hands control from the picker to a native text field and its key editor, until a key, a
 * cancel or an outside click ends the recording. Checks on what is rendered after an action come
 * after a settle. The last test exercises the cell that supplies the key editor on its own.
 */
#include <gtest/gtest.h>

#include "core/ElvoUIHotKeyUtilities.h"
#include "platform/keyboard/ShortcutKeyEditor.h"
#include "screens/CustomHotKeyEditor.h"
#include "screens/KeyboardShortcutView.h"
#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::KeyboardShortcutView;
using elvo::UIState;
using Entry = platform::keyboard::PVKeyMenuEntries;
using platform::keyboard::ShortcutKeyEditor;
using platform::window::EventType;
using platform::window::NativeTextField;

constexpr std::uint64_t kOption = 1u << 19;
const auto picker = ui::Query::identifier("keyboard-shortcut-picker");
// Outside QZE mode this finds nothing, while in QZE mode the element stays even with no text, so
// tests must tell a null result from an empty caption.
const auto caption = ui::Query::identifier("qze-elvo-keyboard-shortcut-description");

// The row in the pane's window, with the coordinator knowing that window (as the assistant
// switch's window accessor tells it).
class KeyboardShortcutRow : public ::testing::Test {
  protected:
    // For QZE the provider has to be given first, since the view is constructed with
    // pane.provider, and the model's shortcuts are updated before the row is built from them.
    void mount(bool qze = false) {
        if (qze) {
            pane.giveProvider(true, true);
            pane.model->updateKeyboardShortcuts();
        }
        pane.coordinator->mainWindow.set(pane.window);
        pane.mount(KeyboardShortcutView{pane.model, pane.provider});
    }
    // Dereferences the model's entry, so it must not be called after a test has set that entry to
    // null.
    Entry presented() {
        return pane.model->selectedKeyboardShortcutMenuEntry.get()->userPresentedValue();
    }
    // The native host is in the row only while a key is being recorded, so a null result also
    // tells that recording has ended.
    ui::ElementRef field() { return pane.find(ui::Query::kind(ui::Kind::nativeHost)); }
    std::shared_ptr<NativeTextField> textField() {
        auto host = field();
        return host ? host->nativeView<NativeTextField>() : nullptr;
    }
    // Chooses customise and lets the focus request arrive; gives the field the frame the
    // toolkit would lay it out in.
    std::shared_ptr<ShortcutKeyEditor> startRecording() {
        // ASSERT macros need a function returning void, so failures here are recorded with EXPECT
        // and a null editor is returned for the caller to assert on.
        EXPECT_TRUE(ui::pick(*pane.runtime, picker, Entry::customize));
        pane.settle();
        auto shown = textField();
        EXPECT_TRUE(shown);
        if (!shown) {
            return nullptr;
        }
        // The field now spans x 100 to 300 and y 100 to 122, so a click at (150, 110) lands inside
        // it and one at (10, 10) outside.
        shown->setFrame({{100, 100}, {200, 22}});
        EXPECT_EQ(pane.window->firstResponder(), shown);
        return std::dynamic_pointer_cast<ShortcutKeyEditor>(shown->currentEditor());
    }
    // Hands the click to the device's event monitors directly, so it has an effect only through a
    // monitor that the row has installed.
    void clickAt(platform::window::Point point) {
        pane.device().eventMonitors().deliver({EventType::leftMouseDown, point, pane.window});
        pane.settle();
    }

    ScreenHarness pane;
};

TEST_F(KeyboardShortcutRow, ListsTheStandardEntriesWithoutCaptionOutsideQZE) {
    mount();
    EXPECT_TRUE(matchesGolden("keyboard-shortcut-standard", pane.outline()));
    EXPECT_EQ(pane.find(caption), nullptr);
}

TEST_F(KeyboardShortcutRow, AQZECapableDeviceWithoutProviderIsNotInQZEMode) {
    mount();
    EXPECT_EQ(pane.find(ui::Query::label("Press Left Command Key Twice")), nullptr);
    EXPECT_EQ(pane.find(caption), nullptr);
}

TEST_F(KeyboardShortcutRow, InQZEModeTheCaptionFollowsThePresentedEntryAndIsEmptyForOthers) {
    mount(true);
    EXPECT_TRUE(matchesGolden("keyboard-shortcut-qze", pane.outline()));
    // Customise comes last because picking it puts the recording field in the row, and the next
    // pass would need the picker again.
    for (auto [entry, key] : std::vector<std::pair<Entry, std::string>>{
             {Entry::leftCommandTwice, "KEYBOARD_SHORTCUT_TYPE_TO_ELVO_DESCRIPTION"},
             {Entry::none, "KEYBOARD_SHORTCUT_DESCRIPTION"},
             {Entry::customize, ""}}) {
        ASSERT_TRUE(ui::pick(*pane.runtime, picker, entry));
        pane.settle();
        ASSERT_EQ(presented(), entry);
        auto shown = pane.find(caption);
        ASSERT_TRUE(shown) << "the caption is there even when empty";
        EXPECT_EQ(shown->text(), key.empty() ? "" : platform::foundation::localized(key));
    }
}

TEST_F(KeyboardShortcutRow, ShowsADisabledPickerUnlessCommittedOnAndNothingWithoutAnEntry) {
    mount();
    for (auto enabled : {UIState<bool>::make(false, true), elvo::UIStateRef<bool>()}) {
        pane.model->elvoUserEnabled.set(enabled);
        pane.settle();
        auto shown = pane.find(picker);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->isEnabled());
    }
    pane.model->selectedKeyboardShortcutMenuEntry.set(nullptr);
    pane.settle();
    EXPECT_EQ(pane.outline(), "");
}

TEST_F(KeyboardShortcutRow, ChoosingThePresentedEntryChangesNothingAndRegistersNoUndo) {
    mount();
    // Keeps the reference itself: assigning a new state with equal values would also fail the
    // comparison below.
    const auto before = pane.model->selectedKeyboardShortcutMenuEntry.get();
    ui::pick(*pane.runtime, picker, presented());
    EXPECT_EQ(pane.model->selectedKeyboardShortcutMenuEntry.get(), before);
    EXPECT_EQ(pane.undo->count(), 0u);
}

TEST_F(KeyboardShortcutRow, AChoiceIsWrittenAndUndoneToTheEntryBefore) {
    mount();
    ASSERT_EQ(presented(), Entry::holdCommandSpace);
    ASSERT_TRUE(ui::pick(*pane.runtime, picker, Entry::holdOptionSpace));
    pane.settle();
    EXPECT_EQ(presented(), Entry::holdOptionSpace);
    EXPECT_EQ(pane.undo->undoActionTitle(), "KEYBOARD_SHORTCUT_UNDO");
    ASSERT_TRUE(pane.undo->undo());
    pane.settle();
    EXPECT_EQ(presented(), Entry::holdCommandSpace);
    EXPECT_EQ(pane.undo->count(), 0u) << "no redo";
}

TEST_F(KeyboardShortcutRow, RecordingAKeyReplacesThePickerAndMakesItTheCustomEntry) {
    mount(true);
    auto editor = startRecording();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(matchesGolden("keyboard-shortcut-qze-customizing", pane.outline()));
    // The undo is registered as soon as customise is chosen, before any key has been pressed.
    EXPECT_EQ(pane.undo->undoActionTitle(), "KEYBOARD_SHORTCUT_UNDO");
    EXPECT_TRUE(editor->isFieldEditor);
    EXPECT_EQ(textField()->stringValue(), "");
    EXPECT_EQ(textField()->placeholderString(),
              platform::foundation::localized("KEYBOARD_SHORTCUT_PLACEHOLDER_TEXT"));

    editor->press("k", 40, kOption);
    pane.settle();
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::nativeHost)), nullptr);
    EXPECT_EQ(presented(), Entry::customShortcut);
    EXPECT_TRUE(matchesGolden("keyboard-shortcut-qze-custom", pane.outline()));
    EXPECT_EQ(pane.find(caption)->text(),
              platform::foundation::localized("KEYBOARD_SHORTCUT_DESCRIPTION"));
    // The click monitor has to go away with the field, or it would go on receiving clicks after
    // recording ends.
    EXPECT_EQ(pane.device().eventMonitors().monitorCount(), 0u);
}

TEST_F(KeyboardShortcutRow, CancellingOrClickingOutsideBringsBackThePickerOnTheEntryBefore) {
    mount();
    // Both ways out run on the same mounted row, so the second pass also shows that recording can
    // start again after a cancel.
    for (bool cancel : {true, false}) {
        auto editor = startRecording();
        ASSERT_TRUE(editor);
        if (cancel) {
            editor->cancelEditing();
        } else {
            clickAt({150, 110});
            ASSERT_TRUE(pane.model->isCustomizingShortcut.get()) << "a click inside the field";
            clickAt({10, 10});
        }
        pane.settle();
        auto shown = pane.find(picker);
        ASSERT_TRUE(shown) << (cancel ? "cancel" : "click outside");
        EXPECT_EQ(presented(), Entry::holdCommandSpace);
        EXPECT_EQ(pane.device().eventMonitors().monitorCount(), 0u);
    }
}

TEST_F(KeyboardShortcutRow, TheClickMonitorWatchesTheFieldOnScreenAcrossReRenders) {
    mount();
    ASSERT_TRUE(startRecording());
    auto shown = textField();
    pane.model->showWizletSheet.set(true);  // re-renders the row while it records
    pane.settle();
    EXPECT_EQ(textField(), shown);
    // One monitor means the re-render neither dropped the first nor added a second. The inside
    // click that follows must still be measured against the field on screen, or it would count as
    // outside and end the recording.
    EXPECT_EQ(pane.device().eventMonitors().monitorCount(), 1u);
    clickAt({150, 110});
    EXPECT_TRUE(pane.model->isCustomizingShortcut.get());
    EXPECT_EQ(pane.window->firstResponder(), shown) << "each update asks for the focus again";
}

// Without a delegate the cell gives no editor, and that null is not remembered: once the delegate
// is set, the next call creates one. Later calls return the same editor.
TEST(CustomHotKeyEditorTest, HandsOutOneKeyEditorWithItsDelegateOrNoneWithout) {
    ScreenHarness pane;
    elvo::CustomHotKeyEditor cell;
    auto view = platform::window::NativeView::make();
    EXPECT_EQ(cell.fieldEditor(*view), nullptr);
    EXPECT_EQ(cell.fieldEditor(*view), nullptr);
    cell.delegate = pane.model;
    auto first = cell.fieldEditor(*view);
    ASSERT_TRUE(first);
    EXPECT_EQ(cell.fieldEditor(*view), first);
}

}  // namespace
