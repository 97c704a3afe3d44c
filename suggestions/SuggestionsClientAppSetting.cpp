/*
 * Joins one app's two permissions, learning and showing, into a map keyed by label, and splits
 * such a map back into the two lists. The values are not kept here but asked for by bundle
 * identifier at each read. Static tables give some apps their own header and show label. The label
 * from showLabel is the key both when reading and when writing, so the two sides must keep using
 * it.
 */
#include "suggestions/SuggestionsClientAppSetting.h"

#include "suggestions/BlockLists.h"

namespace elvo {

using Label = SuggestionsAppSettingLabel;
using HeaderText = SuggestionsAppSettingsHeaderText;

SuggestionsClientAppSetting::SuggestionsClientAppSetting(std::string bundleId, std::string appName,
                                                         platform::window::NativeImage icon) {
    const auto& headers = headerTextByBundleId();
    // Looked up before the call below moves bundleId away; an identifier absent from the table,
    // such as com.ostrel.Tembra, gets showAndLearn.
    auto header = headers.find(bundleId);
    auto headerText = header == headers.end() ? HeaderText::showAndLearn : header->second;
    initialize(std::move(bundleId), std::move(appName), std::move(icon), headerText);
}

const std::map<std::string, HeaderText>& SuggestionsClientAppSetting::headerTextByBundleId() {
    static const std::map<std::string, HeaderText> table = {
        {"com.ostrel.Folkar", HeaderText::folkarShowAndLearn},
        {"com.ostrel.Vidline", HeaderText::vidlineShowAndLearn},
    };
    return table;
}

const std::map<std::string, Label>& SuggestionsClientAppSetting::showLabelByBundleId() {
    static const std::map<std::string, Label> table = {
        {"com.ostrel.Folkar", Label::showSuggestionInAppFolkar},
        {"com.ostrel.Vidline", Label::showSuggestionInAppVidline},
    };
    return table;
}

SuggestionsAppSettingLabel SuggestionsClientAppSetting::showLabel() const {
    const auto& labels = showLabelByBundleId();
    auto label = labels.find(*bundleId);
    return label == labels.end() ? Label::showSuggestionInApp : label->second;
}

SuggestionsAppSettings SuggestionsClientAppSetting::settings() const {
    return {{Label::learnFromApp, canLearnFromApp(*bundleId)},
            {showLabel(), canShowSuggestionsInApp(*bundleId)}};
}

void SuggestionsClientAppSetting::setSettings(SuggestionsAppSettings settings) {
    objectWillChange.emit();
    if (auto learn = settings.find(Label::learnFromApp); learn != settings.end()) {
        setCanLearnFromApp(*bundleId, learn->second);
    }
    // Looks only for this app's own label: for com.ostrel.Vidline an entry under
    // showSuggestionInApp is ignored and the show list stays untouched.
    if (auto show = settings.find(showLabel()); show != settings.end()) {
        setCanShowSuggestionsInApp(*bundleId, show->second);
    }
}

}  // namespace elvo
