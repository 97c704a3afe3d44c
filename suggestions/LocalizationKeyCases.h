#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace elvo {

// The cases of an enumeration whose raw values are localisation keys, in declaration order.
template <class Case, std::size_t count>
using LocalizationKeyCases = std::array<std::pair<Case, std::string_view>, count>;

template <class Case, std::size_t count>
std::string_view keyOf(const LocalizationKeyCases<Case, count>& cases, Case value) {
    for (const auto& [candidate, key] : cases) {
        if (candidate == value) {
            return key;
        }
    }
    return {};
}

// The case whose key equals the raw value (exactly), or nothing.
template <class Case, std::size_t count>
std::optional<Case> caseWithKey(const LocalizationKeyCases<Case, count>& cases,
                                std::string_view rawValue) {
    for (const auto& [candidate, key] : cases) {
        if (key == rawValue) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace elvo
