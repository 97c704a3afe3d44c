#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "platform/foundation/PropertyList.h"
#include "platform/keyboard/PVKeyMenuEntries.h"
#include "platform/services/KXUseDeviceSpeakerForTTS.h"

namespace elvo {

// The text description of a value as the pane logs it: Booleans "true"/"false", integers in
// decimal, texts as they are, anything with a description() as that text, absent "nil".
template <class T>
concept HasDescription = requires(const T& value) {
    { value.description() } -> std::convertible_to<std::string>;
};

inline std::string describe(bool value) {
    return value ? "true" : "false";
}
inline std::string describe(const std::string& value) {
    return value;
}
inline std::string describe(const char* value) {
    return value;
}

// Platform values: a dictionary (a hot key) as the platform prints it, the two enumerations by
// their description.
std::string describe(const platform::plist::Dictionary& value);
std::string describe(platform::keyboard::PVKeyMenuEntries value);
std::string describe(platform::services::KXUseDeviceSpeakerForTTS value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string describe(T value) {
    return std::to_string(value);
}

template <std::floating_point T>
std::string describe(T value);

template <HasDescription T>
std::string describe(const T& value) {
    return value.description();
}

template <class T>
std::string describe(const std::shared_ptr<T>& value) {
    return value ? describe(*value) : std::string("nil");
}

template <class T>
std::string describe(const std::optional<T>& value) {
    return value ? describe(*value) : std::string("nil");
}

// Reals in the short form a person writes: 0.25, 1.0, 0.1.
std::string describeReal(double value);

template <std::floating_point T>
std::string describe(T value) {
    return describeReal(static_cast<double>(value));
}

// A set in its order: "[A, B]".
template <class T>
std::string describe(const std::set<T>& values) {
    std::string text = "[";
    for (const auto& value : values) {
        if (text.size() > 1) {
            text += ", ";
        }
        text += describe(value);
    }
    return text + "]";
}

}  // namespace elvo
