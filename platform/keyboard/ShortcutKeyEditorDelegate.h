#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/window/NativeView.h"

namespace platform::keyboard {

// The names of the notifications the key-recording editor hands its delegate; their sender is
// the editor.
namespace shortcutKeyEditorNotification {
inline constexpr const char* didBeginEditing = "ShortcutKeyEditorDidBeginEditingNotification";
inline constexpr const char* didCancelEditing = "ShortcutKeyEditorDidCancelEditingNotification";
inline constexpr const char* shouldAllowClear = "ShortcutKeyEditorShouldAllowClearNotification";
}  // namespace shortcutKeyEditorNotification

// Hears what the key-recording editor does, on the main thread.
class ShortcutKeyEditorDelegate {
  public:
    virtual ~ShortcutKeyEditorDelegate() = default;
    virtual void controlTextDidBeginEditing(const foundation::Notification& notification) = 0;
    // The user gave up the recording (Escape).
    virtual void controlTextCancelEditing(const foundation::Notification& notification) = 0;
    // Whether the user may clear the recorded combination (Delete).
    virtual bool controlTextShouldAllowClear(const foundation::Notification& notification) = 0;
    // A combination was recorded; `sender` is the editor that recorded it.
    virtual void controlTextDone(window::NativeView& sender) = 0;
};

}  // namespace platform::keyboard
