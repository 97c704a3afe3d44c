#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/services/NotificationOnboarding.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The notification onboarding kit, from the profile's "notificationOnboarding":
//   {"available": true}   (the intelligence experience, 0, offers notification summaries)
// It keeps every saved answer as (experience, outcome), in order.
class SimNotificationOnboarding : public services::NotificationOnboardingService {
  public:
    explicit SimNotificationOnboarding(const ProfileSection& profile)
        : available_(profile.boolean("available", true)) {}

    bool offersExperience(std::int64_t experience) const override {
        recordServiceCall("NotificationOnboardingService", "offersExperience", experience);
        return available_ && experience == 0;
    }
    void save(std::int64_t experience, std::int64_t outcome) override {
        recordServiceCall("NotificationOnboardingService", "save", experience, outcome);
        saved_.modify([&](auto& saved) { saved.emplace_back(experience, outcome); });
    }

    std::vector<std::pair<std::int64_t, std::int64_t>> saved() const { return saved_.get(); }

  private:
    bool available_;
    SimValue<std::vector<std::pair<std::int64_t, std::int64_t>>> saved_;
};

}  // namespace platform::sim
