#pragma once

#include <string>

#include "platform/foundation/Locale.h"

namespace platform::foundation {

// A fraction in the locale's percent style: 0.5 is "50%" in English, "50 %" in French. A
// fraction ICU cannot format gives the empty text.
std::string percentString(double fraction, const Locale& locale = Locale::current());

}  // namespace platform::foundation
