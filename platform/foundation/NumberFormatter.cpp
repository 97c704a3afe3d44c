/*
 * Formats a fraction as a percentage with an ICU formatter built anew for each call, so nothing is
 * shared between calls; when that formatter cannot be made, the result is the empty text.
 */
#include "platform/foundation/NumberFormatter.h"

#include <memory>

#include <unicode/numfmt.h>

#include "platform/foundation/IcuSupport.h"

namespace platform::foundation {

std::string percentString(double fraction, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(icu_support::icuLocale(locale), status));
    if (U_FAILURE(status) || !format) {
        return {};
    }
    icu::UnicodeString text;
    format->format(fraction, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace platform::foundation
