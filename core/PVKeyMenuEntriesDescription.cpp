/*
 * Turns a keyboard-shortcut menu entry into its menu text or text key, and offers the same result
 * through describe, the name also used for other values.
 */
#include "core/PVKeyMenuEntriesDescription.h"

#include "core/Describe.h"
#include "core/ElvoUIHotKeyUtilities.h"

namespace elvo {

std::string description(PVKeyMenuEntries entry) {
    switch (entry) {
        case PVKeyMenuEntries::none:
            return ElvoUIHotKeyUtilities::getPVKeyMenuEntryNoneString();
        case PVKeyMenuEntries::holdCommandSpace:
            return hotKeyTextKey::holdCommandSpace;
        case PVKeyMenuEntries::holdOptionSpace:
            return hotKeyTextKey::holdOptionSpace;
        case PVKeyMenuEntries::functionSpace:
            return ElvoUIHotKeyUtilities::getPVKeyMenuEntryFunctionSpaceString();
        case PVKeyMenuEntries::leftCommandTwice:
            return hotKeyTextKey::leftCommandTwice;
        case PVKeyMenuEntries::rightCommandTwice:
            return hotKeyTextKey::rightCommandTwice;
        case PVKeyMenuEntries::eitherCommandTwice:
            return hotKeyTextKey::eitherCommandTwice;
        case PVKeyMenuEntries::customShortcut:
            return "";
        case PVKeyMenuEntries::customize:
            return hotKeyTextKey::customizeKey;
    }
    // Reached by a raw value that none of the cases names. Without this return such a value would
    // run off the end of the function, which is undefined behaviour in C++.
    return "";
}

std::string describe(PVKeyMenuEntries value) {
    return description(value);
}

}  // namespace elvo
