#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Locale.h"

namespace platform::foundation {

// How a display name is capitalised for where it stands; it matters only in languages that
// write language names in lower case ("français").
enum class DisplayCapitalization {
    asIs,
    beginningOfSentence,
    middleOfSentence,
    listOrMenu,
    standalone,
};

// The name of a language, with its region when it has one, in the language of `displayLocale`:
// "fr-FR" gives "French (France)" in English. Codes may use hyphens or underscores. Nothing when
// the code is not a language code or the locale has no name for it.
std::optional<std::string> languageDisplayName(
    std::string_view languageCode, const Locale& displayLocale,
    DisplayCapitalization capitalization = DisplayCapitalization::asIs);
// The same in the user's current locale.
std::optional<std::string> languageDisplayName(std::string_view languageCode);

// The name of a region ("GB", "419") in the language of `displayLocale`; nothing when the code
// is not a region code or the locale has no name for it.
std::optional<std::string> regionDisplayName(std::string_view regionCode,
                                             const Locale& displayLocale);
// The same in the user's current locale.
std::optional<std::string> regionDisplayName(std::string_view regionCode);

}  // namespace platform::foundation
