#pragma once

#include <string>

namespace platform::services {

// An error a platform service reports through a completion.
struct ServiceError {
    std::string description;
};

}  // namespace platform::services
