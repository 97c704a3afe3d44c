/*
 * Turns text such as "ctrl+option+space" into a key code, the characters typed and a mask of
 * modifier flags. The text is lowercased and cut at each plus sign; all parts but the last are
 * looked up among the modifiers, and the last among the keys. The first part that does not fit
 * ends the parse with a message, so a result is either complete or absent.
 */
#include "app/KeyCombination.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/keyboard/HotKeyConstants.h"

namespace elvo::host {

namespace {

namespace flag = platform::keyboard::modifierFlag;

// One name a person may type for a key. Several names can share a code: "esc" and "escape" give
// the same press, as do "enter" and "return".
struct Key {
    std::string_view name;
    std::int64_t code;
    // Passed on as it stands, whatever modifiers are held: "shift+k" still reports "k". It is
    // empty for f1 to f12.
    std::string_view characters;
};

// The built-in keyboard's layout: key codes of the letters, digits and named keys.
constexpr std::array<Key, 60> keys = {{
    {"a", 0, "a"},
    {"s", 1, "s"},
    {"d", 2, "d"},
    {"f", 3, "f"},
    {"h", 4, "h"},
    {"g", 5, "g"},
    {"z", 6, "z"},
    {"x", 7, "x"},
    {"c", 8, "c"},
    {"v", 9, "v"},
    {"b", 11, "b"},
    {"q", 12, "q"},
    {"w", 13, "w"},
    {"e", 14, "e"},
    {"r", 15, "r"},
    {"y", 16, "y"},
    {"t", 17, "t"},
    {"1", 18, "1"},
    {"2", 19, "2"},
    {"3", 20, "3"},
    {"4", 21, "4"},
    {"6", 22, "6"},
    {"5", 23, "5"},
    {"9", 25, "9"},
    {"7", 26, "7"},
    {"8", 28, "8"},
    {"0", 29, "0"},
    {"o", 31, "o"},
    {"u", 32, "u"},
    {"i", 34, "i"},
    {"p", 35, "p"},
    {"l", 37, "l"},
    {"j", 38, "j"},
    {"k", 40, "k"},
    {"n", 45, "n"},
    {"m", 46, "m"},
    {"return", 36, "\r"},
    {"tab", 48, "\t"},
    {"space", platform::keyboard::virtualKeySpace, " "},
    {"delete", 51, "\x7f"},
    {"escape", escapeKeyCode, "\x1b"},
    {"f1", 122, ""},
    {"f2", 120, ""},
    {"f3", 99, ""},
    {"f4", 118, ""},
    {"f5", 96, ""},
    {"f6", 97, ""},
    {"f7", 98, ""},
    {"f8", 100, ""},
    {"f9", 101, ""},
    {"f10", 109, ""},
    {"f11", 103, ""},
    {"f12", 111, ""},
    {"esc", escapeKeyCode, "\x1b"},
    {"enter", 36, "\r"},
    {"backspace", 51, "\x7f"},
    {"-", 27, "-"},
    {"=", 24, "="},
    {",", 43, ","},
    {".", 47, "."},
}};

// Aliases share a flag, which is how a repeat under another name is noticed. A flag must not be
// zero, since the parser reads zero as no match.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 9> modifiers = {{
    {"fn", flag::function},
    {"cmd", flag::command},
    {"command", flag::command},
    {"shift", flag::shift},
    {"option", flag::option},
    {"opt", flag::option},
    {"alt", flag::option},
    {"ctrl", flag::control},
    {"control", flag::control},
}};

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char outside ASCII can have.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

KeyCombinationParse parseKeyCombination(std::string_view text) {
    const std::string expected =
        "expected modifiers (cmd, shift, option, ctrl, fn) and one key joined by \"+\", such as "
        "cmd+shift+k";
    KeyCombination combination;
    std::string rest = lowered(text);
    std::optional<std::string> key;
    while (true) {
        auto plus = rest.find('+');
        std::string part = rest.substr(0, plus);
        // Catches empty input and stray plus signs, as in "cmd+", "+k" and "cmd++k". It also means
        // the plus sign cannot itself be given as a key.
        if (part.empty()) {
            return {std::nullopt, "\"" + std::string(text) + "\": " + expected};
        }
        if (plus == std::string::npos) {
            key = part;
            break;
        }
        std::uint32_t mask = 0;
        for (const auto& [name, bits] : modifiers) {
            if (part == name) {
                mask = bits;
            }
        }
        // Order counts: "k+cmd" fails here on "k", because only the last part may be a key.
        if (mask == 0) {
            return {std::nullopt, "\"" + part + "\" is not a modifier; " + expected};
        }
        // Compares flags, not names, so "opt+alt+k" is refused at "alt".
        if (combination.modifierFlags & mask) {
            return {std::nullopt, "\"" + part + "\" is given twice; " + expected};
        }
        combination.modifierFlags |= mask;
        rest = rest.substr(plus + 1);
    }
    auto found = std::find_if(keys.begin(), keys.end(),
                              [&](const Key& candidate) { return candidate.name == *key; });
    // Modifiers alone end up here: in "cmd+shift" the last part is "shift", which is not in the
    // key table.
    if (found == keys.end()) {
        return {std::nullopt, "\"" + *key + "\" is not a key; " + expected};
    }
    combination.keyCode = found->code;
    combination.characters = std::string(found->characters);
    return {combination, {}};
}

}  // namespace elvo::host
