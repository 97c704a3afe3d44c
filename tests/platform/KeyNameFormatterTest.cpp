/*
 * Checks the text that shows a key combination: symbols for the modifiers in a fixed order,
 * followed by the name of the key. The key is given either as the character it types or as a
 * numeric key code, and the argument's type selects which.
 */
#include "platform/keyboard/KeyNameFormatter.h"

#include <gtest/gtest.h>

#include "platform/keyboard/HotKeyConstants.h"

namespace {

using platform::keyboard::KeyNameFormatter;
namespace modifierFlag = platform::keyboard::modifierFlag;

TEST(KeyNameFormatter, NamesModifiersInMenuOrderThenTheCharacter) {
    // The order in which the flags are combined here has no effect on the output, since they form
    // one bit mask.
    const std::uint32_t all = modifierFlag::function | modifierFlag::control |
                              modifierFlag::option | modifierFlag::shift | modifierFlag::command;
    EXPECT_EQ(KeyNameFormatter::string("k", all), "fn\u2303\u2325\u21E7\u2318K");
    EXPECT_EQ(KeyNameFormatter::string("k", 0), "K");
    // Upper-casing reaches beyond ASCII: é becomes É.
    EXPECT_EQ(KeyNameFormatter::string("\u00E9", modifierFlag::option), "\u2325\u00C9");
    EXPECT_EQ(KeyNameFormatter::string("1", modifierFlag::command), "\u23181");
    // Caps Lock and the side bits of the Command keys are no symbols of their own.
    EXPECT_EQ(KeyNameFormatter::string("k", modifierFlag::capsLock | modifierFlag::command |
                                                modifierFlag::rightCommandKey),
              "\u2318K");
}

TEST(KeyNameFormatter, NamesKeysThatTypeNoVisibleCharacter) {
    EXPECT_EQ(KeyNameFormatter::string(" ", modifierFlag::control), "\u2303Space");
    EXPECT_EQ(KeyNameFormatter::string("\r", 0), "\u21A9");
    EXPECT_EQ(KeyNameFormatter::string("\x1B", 0), "\u238B");
    // The explicit std::uint16_t marks the number as a key code rather than text.
    EXPECT_EQ(KeyNameFormatter::string(std::uint16_t{49}, modifierFlag::command), "\u2318Space");
    EXPECT_EQ(KeyNameFormatter::string(std::uint16_t{122}, modifierFlag::shift), "\u21E7F1");
    EXPECT_EQ(KeyNameFormatter::string(std::uint16_t{126}, 0), "\u2191");
    // A modifier key pressed as the key itself is named with its side, even with no modifier flags
    // set.
    EXPECT_EQ(KeyNameFormatter::string(std::uint16_t{54}, 0), "Right \u2318");
    // A key code without a name falls back to its number, still after the modifier symbols.
    EXPECT_EQ(KeyNameFormatter::string(std::uint16_t{200}, modifierFlag::option), "\u2325Key 200");
}

}  // namespace
