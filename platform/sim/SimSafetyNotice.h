#pragma once

#include "platform/services/SafetyNoticeSettings.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The safety notice's address, from the profile's "safetyNotice": {"address": "https://..."};
// without one, the notice's usual address. Anything but an absolute https address is a profile
// error. Immutable once built.
class SimSafetyNotice : public services::SafetyNoticeSettings {
  public:
    static constexpr const char* defaultAddress = "https://www.ostrel.com/legal/online-safety/";

    explicit SimSafetyNotice(const ProfileSection& profile);

    web::URL onlineSafetyNoticeAddress() const override {
        recordServiceCall("SafetyNoticeSettings", "onlineSafetyNoticeAddress");
        return address_;
    }

  private:
    web::URL address_;
};

}  // namespace platform::sim
