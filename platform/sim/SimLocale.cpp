/*
 * Keeps one locale that any thread may read or replace, and announces each replacement. The
 * starting value is parsed from the profile, and later ones come through the setter. The setter
 * stores first and posts second, so an observer that reads the locale on being notified finds the
 * new value or a later one.
 */
#include "platform/sim/SimLocale.h"

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimDevice.h"

namespace platform::sim {

namespace {

constexpr const char* defaultIdentifier = "en_US";

foundation::Locale readLocale(const ProfileSection& profile) {
    ProfileSection section = profile.section("locale");
    std::string identifier = section.text("identifier", defaultIdentifier);
    if (auto locale = foundation::Locale::fromIdentifier(identifier)) {
        return *locale;
    }
    // An identifier that does not parse is reported, then en_US is used, so construction still
    // succeeds.
    section.reject("identifier", "a locale identifier such as \"en_US\"");
    return *foundation::Locale::fromIdentifier(defaultIdentifier);
}

}  // namespace

SimLocale::SimLocale(const ProfileSection& profile,
                     std::shared_ptr<foundation::LocalNotificationCenter> localCenter)
    : localCenter_(std::move(localCenter)), current_(readLocale(profile)) {}

foundation::Locale SimLocale::currentLocale() const {
    recordServiceCall("LocaleProvider", "currentLocale");
    std::lock_guard lock(mutex_);
    return current_;
}

void SimLocale::setCurrentLocale(foundation::Locale locale) {
    {
        std::lock_guard lock(mutex_);
        current_ = std::move(locale);
    }
    // Posted after the lock is released; setting an equal locale posts too.
    SimDevice::postLater(localCenter_, {foundation::currentLocaleDidChangeNotification, {}, {}});
}

}  // namespace platform::sim
