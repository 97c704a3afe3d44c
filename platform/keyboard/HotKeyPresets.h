#pragma once

#include "platform/keyboard/HotKey.h"

namespace platform::keyboard {

// The platform's preset shortcuts of the keyboard-shortcut menu. The Space-key presets are of the
// standard type, the Command-key presets of the new assistant experience's type. The assistant
// user defaults hand out these same dictionaries.
struct HotKeyPresets {
    static const HotKey& holdCommandSpace();
    static const HotKey& holdOptionSpace();
    static const HotKey& functionSpace();
    static const HotKey& leftCommandTwice();
    static const HotKey& rightCommandTwice();
    static const HotKey& eitherCommandTwice();
};

}  // namespace platform::keyboard
