/*
 * Holds an app's published details and lists its switches in a fixed order. Construction has two
 * steps: the base constructor sets a placeholder icon, then a subclass calls initialize() with the
 * real values.
 */
#include "suggestions/SuggestionsAppSetting.h"

#include "suggestions/SolidColorImage.h"

namespace elvo {

namespace {

// Built on first use and then shared by all objects.
const platform::window::NativeImage& whiteIcon() {
    static const auto icon = solidColorImage(platform::ui::Color::white(), {32, 32});
    return icon;
}

}  // namespace

SuggestionsAppSetting::SuggestionsAppSetting() : icon(*this, whiteIcon()) {}

void SuggestionsAppSetting::initialize(std::string bundleId, std::string appName,
                                       platform::window::NativeImage icon,
                                       SuggestionsAppSettingsHeaderText headerText) {
    this->bundleId.initialize(std::move(bundleId));
    this->appName.initialize(std::move(appName));
    this->icon.initialize(std::move(icon));
    this->headerText.initialize(headerText);
}

std::vector<std::pair<SuggestionsAppSettingLabel, bool>> SuggestionsAppSetting::orderedSettings()
    const {
    std::vector<std::pair<SuggestionsAppSettingLabel, bool>> ordered;
    // Walks the labels, not the map, so the label table decides the order and absent switches are
    // left out.
    for (auto label : allSuggestionsAppSettingLabels()) {
        if (settings().contains(label)) {
            ordered.emplace_back(label, settings().at(label));
        }
    }
    return ordered;
}

}  // namespace elvo
