#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace elvo {

// One switch of an app's panel; its raw value is the localisation key of the switch's title.
// Declaration order is the panel's order.
enum class SuggestionsAppSettingLabel {
    showSuggestionInApp,
    showSuggestionInAppFolkar,
    showSuggestionInAppVidline,
    learnFromApp,
};

// "ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE", ...
std::string_view rawValue(SuggestionsAppSettingLabel label);
std::optional<SuggestionsAppSettingLabel> suggestionsAppSettingLabel(std::string_view rawValue);
// Every label, in declaration order.
const std::vector<SuggestionsAppSettingLabel>& allSuggestionsAppSettingLabels();

}  // namespace elvo
