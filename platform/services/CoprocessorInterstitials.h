/*
 * Offers a single asynchronous update whose outcome comes back through a completion carrying an
 * optional error.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// Brings the coprocessor's voice-trigger set-up screens up to date.
class CoprocessorInterstitials {
  public:
    using Completion = std::function<void(std::optional<ServiceError> error)>;

    virtual ~CoprocessorInterstitials() = default;
    // The completion is passed by value, so an implementation can hold it until the update ends.
    virtual void update(Completion completion) = 0;

    static std::shared_ptr<CoprocessorInterstitials> shared() {
        return platform::service<CoprocessorInterstitials>();
    }
};

}  // namespace platform::services
