#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/keyboard/ShortcutKeyEditorDelegate.h"
#include "platform/window/NativeView.h"

namespace platform::keyboard {

// The platform's key-recording field editor: while a text field is edited with it, it captures
// the next key combination instead of text and reports to its delegate (held weakly). The
// recorded combination is what it reports as done. Main thread only.
class ShortcutKeyEditor : public window::NativeView {
  public:
    ShortcutKeyEditor() : NativeView(window::Rect{}) {}
    explicit ShortcutKeyEditor(std::weak_ptr<ShortcutKeyEditorDelegate> delegate)
        : NativeView(window::Rect{}), delegate_(std::move(delegate)) {}

    // Set when the editor serves a text field as its field editor.
    bool isFieldEditor = false;

    // The text the recorded key types (UTF-8), empty for a key that types nothing.
    const std::string& characters() const { return characters_; }
    // The recorded key's number and the modifier flags held with it.
    std::int64_t keyCode() const { return keyCode_; }
    std::uint64_t modifierFlags() const { return modifierFlags_; }

    // Captures a key combination, as a key press on the device's keyboard does.
    void record(std::string characters, std::int64_t keyCode, std::uint64_t modifierFlags) {
        characters_ = std::move(characters);
        keyCode_ = keyCode;
        modifierFlags_ = modifierFlags;
    }

    // What the user does while the editor records, each reported to the delegate.
    void beginEditing() {
        if (auto delegate = delegate_.lock()) {
            delegate->controlTextDidBeginEditing(
                notification(shortcutKeyEditorNotification::didBeginEditing));
        }
    }
    void cancelEditing() {
        if (auto delegate = delegate_.lock()) {
            delegate->controlTextCancelEditing(
                notification(shortcutKeyEditorNotification::didCancelEditing));
        }
    }
    // Clears the recorded combination when the delegate allows it; true when it did.
    bool clear() {
        auto delegate = delegate_.lock();
        if (!delegate || !delegate->controlTextShouldAllowClear(
                             notification(shortcutKeyEditorNotification::shouldAllowClear))) {
            return false;
        }
        record("", 0, 0);
        return true;
    }
    // Records a combination and reports the recording as done.
    void press(std::string characters, std::int64_t keyCode, std::uint64_t modifierFlags) {
        record(std::move(characters), keyCode, modifierFlags);
        if (auto delegate = delegate_.lock()) {
            delegate->controlTextDone(*this);
        }
    }

  private:
    foundation::Notification notification(const char* name) const {
        return {name, static_cast<const void*>(this), std::nullopt};
    }

    std::weak_ptr<ShortcutKeyEditorDelegate> delegate_;
    std::string characters_;
    std::int64_t keyCode_ = 0;
    std::uint64_t modifierFlags_ = 0;
};

}  // namespace platform::keyboard
