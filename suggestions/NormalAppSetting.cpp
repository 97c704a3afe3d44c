/*
 * Maps a single switch onto the learn list: reading asks the list, and assigning writes to it.
 */
#include "suggestions/NormalAppSetting.h"

#include "suggestions/BlockLists.h"

namespace elvo {

using Label = SuggestionsAppSettingLabel;

NormalAppSetting::NormalAppSetting(std::string bundleId, std::string appName,
                                   platform::window::NativeImage icon) {
    initialize(std::move(bundleId), std::move(appName), std::move(icon),
               SuggestionsAppSettingsHeaderText::learnOnly);
}

SuggestionsAppSettings NormalAppSetting::settings() const {
    return {{Label::learnFromApp, canLearnFromApp(*bundleId)}};
}

void NormalAppSetting::setSettings(SuggestionsAppSettings settings) {
    // The switch has no published property of its own, so observers are told here, before the
    // write.
    objectWillChange.emit();
    // A lookup with [] would insert false for a missing entry and so block the app.
    if (auto learn = settings.find(Label::learnFromApp); learn != settings.end()) {
        setCanLearnFromApp(*bundleId, learn->second);
    }
}

}  // namespace elvo
