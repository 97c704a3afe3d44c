#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts are UTF-8; these are the conversions for the places that count UTF-16 units. Malformed
// input (an invalid UTF-8 sequence, an unpaired surrogate) becomes U+FFFD, so outside text never
// fails a conversion.
namespace platform::foundation::utf16 {

inline constexpr char16_t replacementCharacter = 0xFFFD;

std::u16string fromUtf8(std::string_view text);
std::string toUtf8(std::u16string_view units);

// The first UTF-16 unit of a text (the high surrogate of a character beyond the basic plane), or
// nothing for the empty text.
std::optional<char16_t> firstUnit(std::string_view text);

inline bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace platform::foundation::utf16
