#pragma once

#include <memory>
#include <string>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The field the keyboard-shortcut row shows while a custom shortcut is being recorded: a text
// field that takes no text but records the next key combination for the view model, focused by
// the coordinator. It shows nothing once the coordinator is gone.
struct CustomizeKeyboardShortcutTextField {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    // The field's text, kept as view state; never written after construction.
    std::string placeholderText = "";

    platform::ui::Node body() const;
};

}  // namespace elvo
