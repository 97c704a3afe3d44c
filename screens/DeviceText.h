#pragma once

#include <optional>
#include <string>

namespace elvo {

// Texts that depend on the kind of device come from the platform's voice-trigger style, which
// words a localisation key for this device; the views show them as they come.

// The style's text for the key, or nothing when it has none.
std::optional<std::string> deviceText(const std::string& key);
// The same, or the empty text: for a label or a notice that is better absent than a raw key.
std::string deviceTextOrEmpty(const std::string& key);
// The same, or the key itself, as the string table shows a key it has no text for: for a choice
// or a button, which must say something.
std::string deviceTextOrKey(const std::string& key);

}  // namespace elvo
