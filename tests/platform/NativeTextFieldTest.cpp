/*
 * Checks how a NativeTextField starts and stops editing as the window's first responder changes.
 * On gaining that role the field asks its cell for an editor and keeps it until another view takes
 * over; a disabled field refuses the role.
 */
#include "platform/window/NativeTextField.h"

#include <gtest/gtest.h>

namespace {

using platform::window::NativeTextField;
using platform::window::NativeTextFieldCell;
using platform::window::NativeView;
using platform::window::NativeWindow;

// A cell that hands out one editor of its own.
struct EditorCell : NativeTextFieldCell {
    std::shared_ptr<NativeView> editor = NativeView::make();
    // Counts how often the field asks, to show whether a repeated request restarts the editing.
    int requests = 0;
    std::shared_ptr<NativeView> fieldEditor(const NativeView&) override {
        ++requests;
        return editor;
    }
};

TEST(NativeTextField, BecomingFirstResponderEditsWithTheCellsEditorUntilAnotherViewTakesOver) {
    auto window = NativeWindow::make({400, 300});
    auto field = NativeTextField::make();
    auto cell = std::make_shared<EditorCell>();
    field->setCell(cell);
    window->contentView()->addSubview(field);

    ASSERT_TRUE(window->makeFirstResponder(field));
    // The field already has the role, so this succeeds without fetching a second editor.
    ASSERT_TRUE(window->makeFirstResponder(field));
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->currentEditor(), cell->editor);
    EXPECT_EQ(cell->requests, 1) << "asking again keeps the editing going";

    auto other = NativeView::make();
    window->contentView()->addSubview(other);
    // Taking the role away ends the editing and makes the field let go of the cell's editor.
    ASSERT_TRUE(window->makeFirstResponder(other));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->currentEditor(), nullptr);
}

TEST(NativeTextField, TheOrdinaryCellEditsWithTheWindowsEditorAndADisabledFieldRefuses) {
    auto window = NativeWindow::make({400, 300});
    auto field = NativeTextField::make();
    window->contentView()->addSubview(field);
    ASSERT_TRUE(window->makeFirstResponder(field));
    EXPECT_TRUE(field->isEditing());
    // The ordinary cell supplies no editor of its own, so a null currentEditor() does not mean
    // that the field is idle; isEditing() tells that.
    EXPECT_EQ(field->currentEditor(), nullptr);

    auto disabled = NativeTextField::make();
    disabled->isEnabled = false;
    window->contentView()->addSubview(disabled);
    EXPECT_FALSE(window->makeFirstResponder(disabled));
    // A refused request leaves the previous first responder in place.
    EXPECT_EQ(window->firstResponder(), field);
}

}  // namespace
