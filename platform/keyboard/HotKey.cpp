/*
 * Builds the nested dictionary of an enabled shortcut from the inside out: the parameters, the
 * value around them, then the outer dictionary.
 */
#include "platform/keyboard/HotKey.h"

namespace platform::keyboard {

HotKey makeHotKey(std::uint16_t character, std::uint16_t virtualKey, std::uint64_t modifiers,
                  std::string_view type) {
    // Position alone tells these numbers apart: Command-Space is [65535, 49, 1048576].
    plist::Array parameters{plist::Value(std::uint64_t{character}),
                            plist::Value(std::uint64_t{virtualKey}), plist::Value(modifiers)};
    plist::Dictionary value{{hotKeyKey::parameters, plist::Value(std::move(parameters))},
                            {hotKeyKey::type, plist::Value(std::string(type))}};
    return HotKey{{hotKeyKey::enabled, plist::Value(true)},
                  {hotKeyKey::value, plist::Value(std::move(value))}};
}

}  // namespace platform::keyboard
