/*
 * Maps each panel explanation to its localisation key and back through one constant table, so both
 * directions work from the same pairs.
 */
#include "suggestions/SuggestionsAppSettingsHeaderText.h"

#include "suggestions/LocalizationKeyCases.h"

namespace elvo {

namespace {

using HeaderText = SuggestionsAppSettingsHeaderText;

// The 4 is the number of rows: a new enumerator needs a row here and a larger count. For instance,
// learnOnly pairs with ELVOSUGGESTIONS_LEARNONLY_TEXT.
constexpr LocalizationKeyCases<HeaderText, 4> headerTexts{{
    {HeaderText::showAndLearn, "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT"},
    {HeaderText::learnOnly, "ELVOSUGGESTIONS_LEARNONLY_TEXT"},
    {HeaderText::folkarShowAndLearn, "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT_FOLKARAPP"},
    {HeaderText::vidlineShowAndLearn, "ELVOSUGGESTIONS_SHOWANDLEARN_TEXT_VIDLINEAPP"},
}};

}  // namespace

std::string_view rawValue(SuggestionsAppSettingsHeaderText headerText) {
    return keyOf(headerTexts, headerText);
}

std::optional<SuggestionsAppSettingsHeaderText> suggestionsAppSettingsHeaderText(
    std::string_view rawValue) {
    return caseWithKey(headerTexts, rawValue);
}

}  // namespace elvo
