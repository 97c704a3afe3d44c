/*
 * Turns doubles and property-list dictionaries into text, handling nan and the infinities before
 * the shortest round-trip conversion.
 */
#include "core/Describe.h"

#include <charconv>
#include <cmath>

namespace elvo {

std::string describeReal(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // Keeps whole numbers recognisable as reals: 3 converts to "3" and becomes "3.0", while "0.5"
    // and "1e+20" stay unchanged.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string describe(const platform::plist::Dictionary& value) {
    return platform::plist::Value(value).description();
}

}  // namespace elvo
