#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// A locale as the system names it: "en_US" is the language "en" in the region "US". Identifiers
// are kept in their canonical form (lower-case language, title-case script, upper-case region,
// underscores), so "en-gb" and "en_GB" name the same locale.
struct Locale {
    std::string identifier;
    std::string languageCode;
    std::optional<std::string> regionCode;

    // Parses "en", "en_US", "en-US", "zh_Hans_CN" or "es_419"; nothing for anything else.
    static std::optional<Locale> fromIdentifier(std::string_view identifier);

    // The user's current locale, from the current platform's LocaleProvider.
    static Locale current();

    bool operator==(const Locale& other) const = default;
};

}  // namespace platform::foundation
