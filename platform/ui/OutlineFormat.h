#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace platform::ui {

// The outline's spelling of values, in one place so that every line reads the same on every
// machine: texts in double quotes with escapes (one node stays one line), reals and lengths in
// their shortest exact form ("0.25", "1", "-16").
std::string quotedText(std::string_view text);
std::string formatReal(double value);

template <class T>
std::string formatNumber(T value) {
    if constexpr (std::floating_point<T>) {
        return formatReal(static_cast<double>(value));
    } else {
        return std::to_string(value);
    }
}

}  // namespace platform::ui
