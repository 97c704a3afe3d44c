#pragma once

#include <memory>
#include <string>

#include "platform/window/NativeView.h"

namespace platform::window {

// Styles of a text field's bezel and a cell's text alignment, by the platform's raw values.
enum class TextFieldBezelStyle : int { square = 0, rounded = 1 };
enum class TextAlignment : int { left = 0, right = 1, center = 2, justified = 3, natural = 4 };

// The cell that draws a text field and hands the window the field editor that edits it. The
// base cell has no editor of its own: the window then uses its ordinary one. Main thread only.
class NativeTextFieldCell {
  public:
    NativeTextFieldCell() = default;
    explicit NativeTextFieldCell(std::string text) : text_(std::move(text)) {}
    virtual ~NativeTextFieldCell() = default;

    // The editor for `view` when it starts editing; nothing for the ordinary one.
    virtual std::shared_ptr<NativeView> fieldEditor(const NativeView& view);

    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    TextAlignment alignment_ = TextAlignment::natural;
};

// A native text field. When it becomes its window's first responder it starts editing with
// the field editor its cell hands out (or the ordinary one when the cell has none); currentEditor
// is then that editor. Main thread only.
class NativeTextField : public NativeView {
  public:
    static std::shared_ptr<NativeTextField> make();

    const std::shared_ptr<NativeTextFieldCell>& cell() const { return cell_; }
    void setCell(std::shared_ptr<NativeTextFieldCell> cell) { cell_ = std::move(cell); }
    const std::string& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const std::string& stringValue() const { return stringValue_; }
    void setStringValue(std::string value) { stringValue_ = std::move(value); }

    bool isBordered = false;
    bool isEditable = true;
    bool isEnabled = true;
    bool isSelectable = true;
    bool drawsClearBackground = false;
    bool isBezeled = false;
    TextFieldBezelStyle bezelStyle = TextFieldBezelStyle::square;
    bool translatesAutoresizingMaskIntoConstraints = true;
    bool usesSingleLineMode = false;
    // "system" at the system font size, or another font's name and size.
    std::string fontDescription = "system";

    // Whether it is being edited, and with which editor: the cell's, or nothing while it edits
    // with the window's ordinary one.
    bool isEditing() const { return editing_; }
    const std::shared_ptr<NativeView>& currentEditor() const { return editor_; }

  protected:
    bool becomeFirstResponder() override;
    void resignFirstResponder() override;

  private:
    NativeTextField() : NativeView(Rect{}) {}

    std::shared_ptr<NativeTextFieldCell> cell_ = std::make_shared<NativeTextFieldCell>();
    std::string placeholder_;
    std::string stringValue_;
    bool editing_ = false;
    std::shared_ptr<NativeView> editor_;
};

}  // namespace platform::window
