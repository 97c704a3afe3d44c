#pragma once

#include <optional>
#include <string_view>

namespace elvo {

// The explanation at the top of an app's panel; its raw value is a localisation key.
enum class SuggestionsAppSettingsHeaderText {
    showAndLearn,
    learnOnly,
    folkarShowAndLearn,
    vidlineShowAndLearn,
};

// "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT", ...
std::string_view rawValue(SuggestionsAppSettingsHeaderText headerText);
std::optional<SuggestionsAppSettingsHeaderText> suggestionsAppSettingsHeaderText(
    std::string_view rawValue);

}  // namespace elvo
