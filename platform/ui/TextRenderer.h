#pragma once

#include <string>

#include "platform/ui/Element.h"

namespace platform::ui {

// The screen as a stable outline: one element per line, indented two spaces a level, the kind
// first, then its text or label in quotes, its state (on/off, selection, value, path), its tag
// and accessibility identifier, "disabled" for a control that takes no input, and the
// presentation details it was given, in the order they were given. Views, state and environment
// readers show only what they build; empty nodes and covered pages show nothing. A plain-text
// label, title, header, footer, value or message stands on its owner's line; any other part is
// a line of its own, prefixed with its role ("label:", "footer:", ...). Toolbars, sheets,
// alerts and dialogs follow the element they are attached to.
//
// The same tree always gives the same text: nothing in it depends on addresses, hash order,
// the machine's locale or the order of evaluation.
std::string renderText(const Element& root);

}  // namespace platform::ui
