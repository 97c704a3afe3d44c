/*
 * Converts whole texts between UTF-8 and UTF-16 with ICU, and decodes just the leading character
 * when that is all a caller needs. Both full conversions allocate for the worst case, let ICU
 * report the length it wrote and trim to it; a failed call yields the empty text.
 */
#include "platform/foundation/Utf16.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace platform::foundation::utf16 {

static_assert(sizeof(UChar) == sizeof(char16_t));

std::u16string fromUtf8(std::string_view text) {
    std::u16string out(text.size(), u'\0');  // never more units than bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &length, text.data(), static_cast<int32_t>(text.size()),
                         replacementCharacter, nullptr, &status);
    // Plain ASCII fills the buffer exactly; ICU then reports a not-terminated warning, which
    // U_SUCCESS still accepts.
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::string toUtf8(std::u16string_view units) {
    std::string out(units.size() * 3, '\0');  // at most three bytes a unit
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(units.data()),
                       static_cast<int32_t>(units.size()), replacementCharacter, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::optional<char16_t> firstUnit(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int32_t offset = 0;
    UChar32 codePoint;
    U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(text.data()), offset,
                    static_cast<int32_t>(text.size()), codePoint);
    // U+1F600 lies beyond the basic plane and gives its lead surrogate 0xD83D; "A" gives 0x41.
    return static_cast<char16_t>(U_IS_BMP(codePoint) ? codePoint : U16_LEAD(codePoint));
}

}  // namespace platform::foundation::utf16
