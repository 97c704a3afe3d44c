#pragma once

#include <memory>
#include <mutex>

#include "platform/foundation/LocaleProvider.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The device's current locale, from the profile's "locale" section:
//   "locale": {"identifier": "en_US"}
// (en_US when the section is absent). Tests and the host change it at run time; each change
// posts currentLocaleDidChangeNotification on the local center on a later main-queue turn.
class SimLocale : public foundation::LocaleProvider {
  public:
    SimLocale(const ProfileSection& profile,
              std::shared_ptr<foundation::LocalNotificationCenter> localCenter);

    foundation::Locale currentLocale() const override;
    void setCurrentLocale(foundation::Locale locale);

  private:
    std::shared_ptr<foundation::LocalNotificationCenter> localCenter_;
    mutable std::mutex mutex_;
    foundation::Locale current_;
};

}  // namespace platform::sim
