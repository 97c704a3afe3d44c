#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/dispatch/AsyncStream.h"
#include "platform/services/ModelAvailabilityStatus.h"
#include "platform/services/ModelWaitlist.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

enum class ModelLanguageOption { systemLanguage };

struct ModelAvailabilityParameters {
    std::string useCaseIdentifier;
    ModelLanguageOption language = ModelLanguageOption::systemLanguage;
};

// The availability at the moment it was asked for, and the availabilities that follow it.
struct CurrentModelAvailability {
    ModelAvailabilityStatus availability;
    // Each element is a new availability; the platform may end the sequence.
    dispatch::AsyncStream<ModelAvailabilityStatus> changes;
};

// The platform's generative-model availability service. Safe to call from any thread.
class ModelAvailabilityService {
  public:
    using Completion = std::function<void(std::optional<ServiceError>)>;

    virtual ~ModelAvailabilityService() = default;
    virtual CurrentModelAvailability current(const ModelAvailabilityParameters& parameters) = 0;
    // Passes the user's opt-in; the completion runs once, on any thread, with the error if any.
    virtual void updateOptInStatus(bool optedIn, Completion completion) = 0;
};

// The service's class-level calls, as the pane names them.
struct ModelAvailability {
    using Status = ModelAvailabilityStatus;
    using UnavailableReason = ModelUnavailableReason;
    using RestrictedReason = ModelRestrictedReason;
    using UnavailableInfo = ModelUnavailableInfo;
    using RestrictedInfo = ModelRestrictedInfo;
    using Parameters = ModelAvailabilityParameters;
    using Current = CurrentModelAvailability;
    using WaitlistStatus = ModelWaitlistStatus;

    static Current current(const Parameters& parameters) {
        return platform::service<ModelAvailabilityService>()->current(parameters);
    }
    static void updateOptInStatus(bool optedIn, ModelAvailabilityService::Completion completion) {
        platform::service<ModelAvailabilityService>()->updateOptInStatus(optedIn,
                                                                         std::move(completion));
    }
    static void waitlist(const std::string& usecaseIdentifier,
                         std::function<void(ServiceResult<WaitlistStatus>)> completion) {
        platform::service<ModelWaitlistService>()->waitlist(usecaseIdentifier,
                                                            std::move(completion));
    }
};

}  // namespace platform::services
