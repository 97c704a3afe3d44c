/*
 * Creates the shortcut editor on the first request and hands out the same one afterwards.
 */
#include "screens/CustomHotKeyEditor.h"

namespace elvo {

std::shared_ptr<platform::window::NativeView> CustomHotKeyEditor::fieldEditor(
    const platform::window::NativeView&) {
    if (shortcutKeyEditor) {
        return shortcutKeyEditor;
    }
    // Nothing is stored here, so a delegate set later still gets an editor.
    if (!delegate) {
        return nullptr;
    }
    shortcutKeyEditor = std::make_shared<platform::keyboard::ShortcutKeyEditor>(delegate);
    shortcutKeyEditor->isFieldEditor = true;
    return shortcutKeyEditor;
}

}  // namespace elvo
