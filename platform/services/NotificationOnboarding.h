#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The notification onboarding kit's service: whether an experience offers notification
// summaries, and the user's answers.
class NotificationOnboardingService {
  public:
    virtual ~NotificationOnboardingService() = default;
    virtual bool offersExperience(std::int64_t experience) const = 0;
    // Outcome 1: the user turned summaries on; 2: the user left them off.
    virtual void save(std::int64_t experience, std::int64_t outcome) = 0;
};

// The notification-summary onboarding model of one experience.
class NotificationOnboardingModel {
  public:
    explicit NotificationOnboardingModel(std::int64_t experience) : experience_(experience) {}

    std::int64_t experience() const { return experience_; }
    void save(std::int64_t outcome) {
        platform::service<NotificationOnboardingService>()->save(experience_, outcome);
    }
    // "<NotificationOnboardingModel experience: 0>"
    std::string description() const {
        return "<NotificationOnboardingModel experience: " + std::to_string(experience_) + ">";
    }

  private:
    std::int64_t experience_;
};

struct NotificationOnboarding {
    // The model of an experience, or nothing when the device does not offer it.
    static std::shared_ptr<NotificationOnboardingModel> model(std::int64_t forExperience) {
        if (!platform::service<NotificationOnboardingService>()->offersExperience(forExperience)) {
            return nullptr;
        }
        return std::make_shared<NotificationOnboardingModel>(forExperience);
    }
};

}  // namespace platform::services
