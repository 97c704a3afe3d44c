/*
 * Ties each switch label to its localisation key through one table, which serves lookups in both
 * directions and the ordered list of labels.
 */
#include "suggestions/SuggestionsAppSettingLabel.h"

#include "suggestions/LocalizationKeyCases.h"

namespace elvo {

namespace {

using Label = SuggestionsAppSettingLabel;

// A new label needs a row here and a larger count. Without a row its key is empty, and
// orderedSettings() leaves its switch out.
constexpr LocalizationKeyCases<Label, 4> labels{{
    {Label::showSuggestionInApp, "ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE"},
    {Label::showSuggestionInAppFolkar, "ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE_FOLKARAPP"},
    {Label::showSuggestionInAppVidline, "ELVOSUGGESTIONS_SHOWCHECKBOX_TITLE_VIDLINEAPP"},
    {Label::learnFromApp, "ELVOSUGGESTIONS_LEARNCHECKBOX_TITLE"},
}};

}  // namespace

std::string_view rawValue(SuggestionsAppSettingLabel label) {
    return keyOf(labels, label);
}

std::optional<SuggestionsAppSettingLabel> suggestionsAppSettingLabel(std::string_view rawValue) {
    return caseWithKey(labels, rawValue);
}

const std::vector<SuggestionsAppSettingLabel>& allSuggestionsAppSettingLabels() {
    // Built once from the table, so the returned reference stays valid.
    static const std::vector<Label> all = [] {
        std::vector<Label> cases;
        for (const auto& entry : labels) {
            cases.push_back(entry.first);
        }
        return cases;
    }();
    return all;
}

}  // namespace elvo
