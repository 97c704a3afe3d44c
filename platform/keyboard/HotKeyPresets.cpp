/*
 * Each preset is a function-local static, built by makeHotKey on the first call and returned by
 * reference afterwards, so callers share one dictionary per preset. No call order is needed, and
 * the language makes the first construction thread-safe.
 */
#include "platform/keyboard/HotKeyPresets.h"

#include "platform/keyboard/HotKeyConstants.h"

namespace platform::keyboard {

const HotKey& HotKeyPresets::holdCommandSpace() {
    static const HotKey preset =
        makeHotKey(hotKeyCharCode, virtualKeySpace, hotKeyModifierHoldCommandSpace,
                   keyboardShortcutTypeStandard);
    return preset;
}

const HotKey& HotKeyPresets::holdOptionSpace() {
    static const HotKey preset =
        makeHotKey(hotKeyCharCode, virtualKeySpace, hotKeyModifierHoldOptionSpace,
                   keyboardShortcutTypeStandard);
    return preset;
}

const HotKey& HotKeyPresets::functionSpace() {
    // The function flag is 1 << 23, so the stored parameters are [65535, 49, 8388608].
    static const HotKey preset = makeHotKey(
        hotKeyCharCode, virtualKeySpace, hotKeyModifierFunctionSpace, keyboardShortcutTypeStandard);
    return preset;
}

const HotKey& HotKeyPresets::leftCommandTwice() {
    // The command mask plus the left device bit gives 1048576 + 8 = 1048584.
    static const HotKey preset = makeHotKey(hotKeyCharCode, virtualKeyCommand,
                                            hotKeyModifierLeftCommand, keyboardShortcutTypeQZE);
    return preset;
}

const HotKey& HotKeyPresets::rightCommandTwice() {
    static const HotKey preset = makeHotKey(hotKeyCharCode, virtualKeyRightCommand,
                                            hotKeyModifierRightCommand, keyboardShortcutTypeQZE);
    return preset;
}

const HotKey& HotKeyPresets::eitherCommandTwice() {
    // Uses the same key code as the left preset, 55, so only the modifiers differ: both device
    // bits give 1048600 against 1048584.
    static const HotKey preset = makeHotKey(hotKeyCharCode, virtualKeyCommand,
                                            hotKeyModifierEitherCommand, keyboardShortcutTypeQZE);
    return preset;
}

}  // namespace platform::keyboard
