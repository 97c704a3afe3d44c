/*
 * Checks how a choice in the shortcut picker, or a newly recorded shortcut, reaches the device's
 * defaults, which keep one set of shortcuts for the standard case and one for the new experience.
 * A pick puts a pair on the model, which writes the entry's shortcut to the set in use. The
 * customise entry starts a recording instead: the text field is reported, a click monitor is
 * installed through the coordinator, and a key press, a cancel or a click outside ends it. Writes
 * are visible at once, while posted counts and refreshed entries need the loop to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ElvoUIHotKeyUtilities.h"
#include "core/PreferencesViewModel.h"
#include "platform/keyboard/HotKeyPresets.h"
#include "platform/keyboard/ShortcutKeyEditor.h"
#include "tests/core/ViewModelHarness.h"

namespace {

using elvo::PreferencesViewModel;
using elvo::UIState;
using elvo::testing::ViewModelHarness;
using platform::keyboard::HotKey;
using platform::keyboard::HotKeyPresets;
using platform::keyboard::PVKeyMenuEntries;
using platform::keyboard::ShortcutKeyEditor;
using platform::sim::SimAssistantUserDefaults;
using platform::window::EventType;
using platform::window::NativeView;

// Bit 19, or 524288, passed as the modifiers of a key; the recording test expects K with this bit
// to read as the Option sign followed by K.
constexpr std::uint64_t kOption = 1u << 19;

// A shortcut of neither preset family, to tell a custom write from the others.
const HotKey& customShortcut() {
    // Built on the first call and shared from then on, so the rows and the test body compare
    // against one value.
    static const HotKey shortcut = platform::keyboard::makeHotKey('k', 40, kOption, "standard");
    return shortcut;
}

// Chooses an entry as the picker does: a new pair with the entry shown before as committed value.
void pick(PreferencesViewModel& model, PVKeyMenuEntries entry) {
    auto before = model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue();
    // Setting the pair is the whole action; no separate save follows. Choosing the entry already
    // shown makes both sides equal, and the table expects no write for it.
    model.selectedKeyboardShortcutMenuEntry.set(UIState<PVKeyMenuEntries>::make(before, entry));
}

// One pick: which set is in use, whether the model already holds a custom shortcut, and what must
// follow.
struct ActionCase {
    bool qze;
    PVKeyMenuEntries entry;
    bool customHeld;
    // What the chosen set holds afterwards; nothing when the pick writes nothing.
    std::optional<HotKey> written;
    // Whether the pick leaves the model recording; true just for the customise entry, which writes
    // nothing by itself.
    bool customizing;
};

[[maybe_unused]] void PrintTo(const ActionCase& row, std::ostream* out) {
    *out << (row.qze ? "qze " : "standard ") << static_cast<int>(row.entry)
         << (row.customHeld ? " with a custom shortcut" : "");
}

class KeyboardShortcutActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(KeyboardShortcutActionTest, APickWritesTheShortcutOfItsEntryToTheSetOfTheFlag) {
    const auto& row = GetParam();
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto& defaults = harness.device().assistantUserDefaults();
    if (row.qze) {
        harness.giveProvider(true);
        // Has to follow the provider: the update brings the model over to the other set, and pick
        // then reads the entry shown for that set.
        model.updateKeyboardShortcuts();
    }
    if (row.customHeld) {
        // Done before the values below are read and the harness settled, so that only the pick is
        // measured.
        model.customizedKeyboardShortcut.set(UIState<HotKey>::make(customShortcut()));
    }
    // Both sets are remembered, since a pick must change at most the one in use.
    const auto chosenBefore = defaults.keyboardShortcut(row.qze);
    const auto otherBefore = defaults.keyboardShortcut(!row.qze);
    harness.settle();

    pick(model, row.entry);

    // A row with nothing written expects the earlier shortcut to survive, not an empty set.
    EXPECT_EQ(defaults.keyboardShortcut(row.qze), row.written ? row.written : chosenBefore);
    EXPECT_EQ(defaults.keyboardShortcut(!row.qze), otherBefore);
    EXPECT_EQ(model.isCustomizingShortcut.get(), row.customizing);
    harness.test.runUntilIdle();
    // A write posts exactly once and a pick without one posts nothing, even when the set's
    // contents alone would look right.
    EXPECT_EQ(harness.posted, row.written ? 1 : 0);
}

// Choosing none stores this disabled shortcut instead of leaving the set untouched, so it counts
// as a write and posts once.
const HotKey kCleared = SimAssistantUserDefaults::disabledHotKey();

// For holdOptionSpace on the standard set, that preset is stored, the other set stays as it was
// and one post follows. The custom entry writes only if the model holds a custom shortcut; without
// one, and for the value 8 made by a cast, nothing is written and no recording starts.
INSTANTIATE_TEST_SUITE_P(
    Entries, KeyboardShortcutActionTest,
    ::testing::Values(
        // The standard set holds hold-Command-Space (entry 2).
        ActionCase{false, PVKeyMenuEntries::holdCommandSpace, false, std::nullopt, false},
        ActionCase{false, PVKeyMenuEntries::none, false, kCleared, false},
        ActionCase{false, PVKeyMenuEntries::holdOptionSpace, false,
                   HotKeyPresets::holdOptionSpace(), false},
        ActionCase{false, PVKeyMenuEntries::functionSpace, false, HotKeyPresets::functionSpace(),
                   false},
        ActionCase{false, PVKeyMenuEntries::leftCommandTwice, false,
                   HotKeyPresets::leftCommandTwice(), false},
        ActionCase{false, PVKeyMenuEntries::customShortcut, false, std::nullopt, false},
        ActionCase{false, PVKeyMenuEntries::customShortcut, true, customShortcut(), false},
        ActionCase{false, PVKeyMenuEntries::customize, false, std::nullopt, true},
        ActionCase{false, PVKeyMenuEntries(8), false, std::nullopt, false},
        // The new experience's set holds either-Command-twice (entry 7).
        ActionCase{true, PVKeyMenuEntries::eitherCommandTwice, false, std::nullopt, false},
        ActionCase{true, PVKeyMenuEntries::leftCommandTwice, false,
                   HotKeyPresets::leftCommandTwice(), false},
        ActionCase{true, PVKeyMenuEntries::none, false, kCleared, false},
        ActionCase{true, PVKeyMenuEntries::holdCommandSpace, false,
                   HotKeyPresets::holdCommandSpace(), false},
        ActionCase{true, PVKeyMenuEntries::customShortcut, true, customShortcut(), false},
        ActionCase{true, PVKeyMenuEntries::customize, false, std::nullopt, true}));

TEST(KeyboardShortcutTest, AClearedShortcutDoesNotBlockTheNextChoice) {
    for (bool qze : {false, true}) {
        SCOPED_TRACE(qze);
        ViewModelHarness harness;
        auto& model = *harness.model;
        if (qze) {
            harness.giveProvider(true);
            model.updateKeyboardShortcuts();
        }
        auto& defaults = harness.device().assistantUserDefaults();

        pick(model, PVKeyMenuEntries::none);
        // Lets the model refresh from the cleared set, so the second pick starts from none as a
        // real one would.
        harness.test.runUntilIdle();
        EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
                  PVKeyMenuEntries::none);

        pick(model, PVKeyMenuEntries::holdOptionSpace);
        harness.test.runUntilIdle();
        EXPECT_EQ(defaults.keyboardShortcut(qze), HotKeyPresets::holdOptionSpace());
        // The new experience's set does not present hold-Option-Space as a preset, so the same
        // stored shortcut shows up there as a custom one.
        EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
                  qze ? PVKeyMenuEntries::customShortcut : PVKeyMenuEntries::holdOptionSpace);
    }
}

// A recording: the customise entry, then the field reports its text field to the model, which
// asks the coordinator to watch for clicks outside it.
class RecordingTest : public ::testing::Test {
  protected:
    RecordingTest() {
        auto window = harness_.coordinator->mainWindow.get();
        // Covers x from 100 to 300 and y from 100 to 122, so the click at (150, 110) falls inside
        // and those at (10, 10) and (1, 1) outside.
        textField_ = NativeView::make({{100, 100}, {200, 22}});
        window->contentView()->addSubview(textField_);
        // The recording must have begun before the field is reported, as it would be in the
        // running picker.
        pick(model(), PVKeyMenuEntries::customize);
        model().customTextFieldDidLoad(textField_);
        editor_ = std::make_shared<ShortcutKeyEditor>(harness_.model);
        // Settled last, so that the posts counted in a test leave out what this setup caused.
        harness_.settle();
    }

    PreferencesViewModel& model() { return *harness_.model; }
    std::size_t monitors() { return harness_.device().eventMonitors().monitorCount(); }
    // Hands the event straight to the installed monitors, with the main window attached; with no
    // monitor left, a click has no effect.
    void clickAt(platform::window::Point point) {
        harness_.device().eventMonitors().deliver(
            {EventType::leftMouseDown, point, harness_.coordinator->mainWindow.get()});
    }
    // For the ways out that record nothing: the picker returns to the standard set's entry, the
    // monitor is gone, and running the loop brings no late post.
    void expectPickerBackWithNothingWritten() {
        EXPECT_FALSE(model().isCustomizingShortcut.get());
        EXPECT_EQ(monitors(), 0u);
        EXPECT_EQ(model().selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
                  PVKeyMenuEntries::holdCommandSpace);
        harness_.test.runUntilIdle();
        EXPECT_EQ(harness_.posted, 0);
    }

    ViewModelHarness harness_;
    std::shared_ptr<NativeView> textField_;
    std::shared_ptr<ShortcutKeyEditor> editor_;
};

TEST_F(RecordingTest, ADoneRecordingBecomesTheCurrentAndTheMostRecentCustomShortcut) {
    ASSERT_TRUE(model().isCustomizingShortcut.get());
    ASSERT_EQ(monitors(), 1u);
    editor_->beginEditing();
    // With nothing recorded yet, clear reports false, and the recording goes on to accept the key
    // below.
    EXPECT_FALSE(editor_->clear());

    editor_->press("k", 40, kOption);

    // Read without running the loop first, so the press itself must carry the shortcut to the
    // model and into the defaults.
    auto recorded = model().customizedKeyboardShortcut.get();
    ASSERT_TRUE(recorded);
    EXPECT_EQ(
        elvo::ElvoUIHotKeyUtilities::getcustomizedHotKeyString(recorded->userPresentedValue()),
        "\u2325K");
    auto& defaults = harness_.device().assistantUserDefaults();
    EXPECT_EQ(defaults.keyboardShortcut(false), recorded->userPresentedValue());
    // The shortcut is kept twice: as the one in use, and as the latest custom one, which the model
    // shows again after a refresh.
    EXPECT_EQ(defaults.mostRecentCustomShortcut(false), recorded->userPresentedValue());
    EXPECT_FALSE(model().isCustomizingShortcut.get());
    EXPECT_EQ(model().selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
              PVKeyMenuEntries::customShortcut);
    // The monitor went with the recording, so a click cannot end the next one.
    EXPECT_EQ(monitors(), 0u);
    harness_.test.runUntilIdle();
    // This second recording reports no text field, so no monitor is installed and the click at (1,
    // 1) must leave it running.
    pick(model(), PVKeyMenuEntries::customize);
    clickAt({1, 1});
    EXPECT_TRUE(model().isCustomizingShortcut.get());

    // After the store's refresh the model shows what the store holds.
    EXPECT_EQ(model().customizedKeyboardShortcut.get()->userPresentedValue(),
              defaults.mostRecentCustomShortcut(false));
}

TEST_F(RecordingTest, CancellingPutsThePickerBackOnTheEntryBefore) {
    editor_->cancelEditing();
    expectPickerBackWithNothingWritten();
}

TEST_F(RecordingTest, AClickOutsideTheFieldEndsTheRecordingAndOneInsideDoesNot) {
    // The inside click comes first, while the recording is still open; after the outside click
    // there would be nothing left to test.
    clickAt({150, 110});
    EXPECT_TRUE(model().isCustomizingShortcut.get());
    clickAt({10, 10});
    expectPickerBackWithNothingWritten();
}

TEST_F(RecordingTest, ADoneReportFromAnotherSenderIsIgnored) {
    auto other = NativeView::make();
    // The sender is compared with the text field reported earlier, so a stranger's report ends
    // neither the recording nor the watch for clicks.
    model().controlTextDone(*other);
    EXPECT_TRUE(model().isCustomizingShortcut.get());
    EXPECT_EQ(monitors(), 1u);
    harness_.test.runUntilIdle();
    EXPECT_EQ(harness_.posted, 0);
}

TEST(RecordingWithoutCoordinatorTest, EndsOnlyThroughTheEditor) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    pick(model, PVKeyMenuEntries::customize);
    // Dropped after the recording starts but before the field is reported, so there is nobody to
    // install a monitor and the report must cope with that.
    harness.coordinator.reset();
    model.customTextFieldDidLoad(NativeView::make());
    EXPECT_EQ(harness.device().eventMonitors().monitorCount(), 0u);
    ShortcutKeyEditor editor(harness.model);
    editor.cancelEditing();
    EXPECT_FALSE(model.isCustomizingShortcut.get());
}

TEST(RecordingQzeTest, ARecordingWritesTheNewExperiencesSet) {
    ViewModelHarness harness;
    harness.giveProvider(true);
    harness.model->updateKeyboardShortcuts();
    auto& defaults = harness.device().assistantUserDefaults();
    // Kept to show that a recording for the new experience leaves the standard shortcut alone.
    const auto standard = defaults.keyboardShortcut(false);
    pick(*harness.model, PVKeyMenuEntries::customize);
    ShortcutKeyEditor editor(harness.model);

    // No text field was reported and no editing begun here; the press alone is enough to complete
    // the recording.
    editor.press("k", 40, kOption);

    EXPECT_EQ(defaults.keyboardShortcut(true),
              harness.model->customizedKeyboardShortcut.get()->userPresentedValue());
    EXPECT_EQ(defaults.mostRecentCustomShortcut(true), defaults.keyboardShortcut(true));
    EXPECT_EQ(defaults.keyboardShortcut(false), standard);
    // The latest custom shortcut is kept per set as well, so the standard set still has none.
    EXPECT_FALSE(defaults.mostRecentCustomShortcut(false));
}

}  // namespace
