/*
 * Normalizes text to Unicode NFC through ICU, so "e" followed by a combining acute becomes the
 * single "é"; if ICU fails, the text comes back unchanged.
 */
#include "platform/foundation/CodePointOrder.h"

#include <unicode/normalizer2.h>

#include "platform/foundation/IcuSupport.h"

namespace platform::foundation {

std::string canonicallyComposed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    icu::UnicodeString composed = composer->normalize(icu_support::unicode(text), status);
    return U_FAILURE(status) ? std::string(text) : icu_support::utf8(composed);
}

}  // namespace platform::foundation
