#pragma once

#include <string>

#include "platform/keyboard/PVKeyMenuEntries.h"

namespace elvo {

// What the keyboard-shortcut menu shows for an entry: the key of its text in the "Localizable"
// table, except entries 0 and 4, whose text is already localized (it carries a key symbol); ""
// for entries without a text of their own (1, 8, the custom shortcut 9, any other raw value).
std::string description(platform::keyboard::PVKeyMenuEntries entry);

}  // namespace elvo
