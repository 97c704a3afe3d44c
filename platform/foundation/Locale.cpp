/*
 * Parses locale identifiers by splitting them at separators and recognising each part by its
 * length and kind of characters, building the canonical identifier along the way. Codes are not
 * looked up in a list, so a well-formed but unassigned one is accepted. The current locale is
 * asked of the LocaleProvider service at each call.
 */
#include "platform/foundation/Locale.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/Platform.h"
#include "platform/foundation/LocaleProvider.h"

namespace platform::foundation {

namespace {

bool allOf(std::string_view text, int (*test)(int)) {
    // Taken as unsigned char because the character tests are undefined for negative values other
    // than EOF.
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::vector<std::string_view> subtags(std::string_view identifier) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end to push the last part. Empty parts are kept: "en_" gives "en" and
    // "", and the empty region is then refused.
    for (std::size_t i = 0; i <= identifier.size(); ++i) {
        if (i == identifier.size() || identifier[i] == '_' || identifier[i] == '-') {
            parts.push_back(identifier.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::optional<Locale> Locale::fromIdentifier(std::string_view identifier) {
    auto parts = subtags(identifier);
    if (parts.empty() || parts.size() > 3) {
        return std::nullopt;
    }
    std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !allOf(language, std::isalpha)) {
        return std::nullopt;
    }
    Locale locale;
    locale.languageCode = lower(language);
    locale.identifier = locale.languageCode;

    std::size_t next = 1;
    // The script is optional: "zh-hans-cn" passes through here and becomes "zh_Hans_CN", while
    // "en-us" goes straight to the region.
    if (next < parts.size() && parts[next].size() == 4 && allOf(parts[next], std::isalpha)) {
        std::string script = lower(parts[next]);
        script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        locale.identifier += "_" + script;
        ++next;
    }
    if (next < parts.size()) {
        std::string_view region = parts[next];
        bool letters = region.size() == 2 && allOf(region, std::isalpha);
        bool digits = region.size() == 3 && allOf(region, std::isdigit);
        if (!letters && !digits) {
            return std::nullopt;
        }
        locale.regionCode = upper(region);
        locale.identifier += "_" + *locale.regionCode;
        ++next;
    }
    // Refuses leftovers, such as the third part of "en_US_GB".
    if (next != parts.size()) {
        return std::nullopt;
    }
    return locale;
}

Locale Locale::current() {
    return service<LocaleProvider>()->currentLocale();
}

}  // namespace platform::foundation
