#pragma once

// Conversions between the platform's values and ICU's; used only inside platform/foundation.

#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/foundation/Locale.h"

namespace platform::foundation::icu_support {

inline icu::Locale icuLocale(const Locale& locale) {
    return icu::Locale(locale.identifier.c_str());
}

// The platform writes language codes with hyphens ("fr-FR"), ICU with underscores ("fr_FR");
// anything that is not a language code gives nothing rather than reaching ICU's parser.
inline std::optional<icu::Locale> icuLocale(std::string_view languageCode) {
    auto locale = Locale::fromIdentifier(languageCode);
    if (!locale) {
        return std::nullopt;
    }
    return icuLocale(*locale);
}

inline icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace platform::foundation::icu_support
