/*
 * Accepts text as a URL only if its prefix, host and characters pass in turn, and keeps it
 * unchanged.
 */
#include "platform/web/URL.h"

#include <algorithm>

namespace platform::web {

std::optional<URL> URL::parse(std::string_view text) {
    constexpr std::string_view scheme = "https://";
    if (!text.starts_with(scheme)) {
        return std::nullopt;
    }
    const auto rest = text.substr(scheme.size());
    const auto host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    const bool clean = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    if (!clean) {
        return std::nullopt;
    }
    return URL(std::string(text));
}

}  // namespace platform::web
