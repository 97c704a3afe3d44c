#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/services/ServiceResult.h"

namespace platform::services {

// Where the user stands on a use case's own model waitlist. The platform may add values beyond
// the named ones; they compare by raw value.
struct ModelWaitlistStatus {
    std::int64_t rawValue = 0;

    static const ModelWaitlistStatus notJoined;
    static const ModelWaitlistStatus joined;

    // notJoined, joined, or WaitlistStatus(rawValue: 7)
    std::string description() const {
        if (*this == notJoined) {
            return "notJoined";
        }
        if (*this == joined) {
            return "joined";
        }
        return "WaitlistStatus(rawValue: " + std::to_string(rawValue) + ")";
    }
    bool operator==(const ModelWaitlistStatus&) const = default;
};

inline const ModelWaitlistStatus ModelWaitlistStatus::notJoined{0};
inline const ModelWaitlistStatus ModelWaitlistStatus::joined{1};

// The model availability service's waitlists. The completion runs once, on any thread.
class ModelWaitlistService {
  public:
    virtual ~ModelWaitlistService() = default;
    virtual void waitlist(const std::string& usecaseIdentifier,
                          std::function<void(ServiceResult<ModelWaitlistStatus>)> completion) = 0;
};

}  // namespace platform::services
