#pragma once

#include <optional>
#include <string>

#include "platform/services/ServiceError.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The error a simulated service reports, with the description a profile or a test gives it.
inline services::ServiceError simulatedError(std::string description) {
    return services::ServiceError{std::move(description)};
}

// A profile field that, when present, names the error a call fails with.
inline std::optional<services::ServiceError> profileError(const ProfileSection& section,
                                                          std::string_view key) {
    if (auto text = section.optionalText(key)) {
        return simulatedError(*text);
    }
    return std::nullopt;
}

}  // namespace platform::sim
