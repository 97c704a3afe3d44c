#pragma once

#include "platform/foundation/Locale.h"

namespace platform::foundation {

// Posted on the local center, on a later main-queue turn, after the user's current locale changed.
inline constexpr const char* currentLocaleDidChangeNotification = "CurrentLocaleDidChange";

// The system setting that holds the user's current locale. Thread-safe.
class LocaleProvider {
  public:
    virtual ~LocaleProvider() = default;
    virtual Locale currentLocale() const = 0;
};

}  // namespace platform::foundation
