#pragma once

#include <cstdint>

namespace platform::keyboard {

// The platform's keyboard-shortcut menu entries, by raw value. Raw values 1 and 8 exist but are
// not offered; any other raw value may arrive too and is no entry.
enum class PVKeyMenuEntries : std::int64_t {
    none = 0,  // no shortcut of its own (the built-in key, or off)
    holdCommandSpace = 2,
    holdOptionSpace = 3,
    functionSpace = 4,  // Fn-Space or Globe-Space
    leftCommandTwice = 5,
    rightCommandTwice = 6,
    eitherCommandTwice = 7,
    customShortcut = 9,  // the current custom shortcut
    customize = 10,      // record a new shortcut
};

}  // namespace platform::keyboard
