#pragma once

#include <map>
#include <string>

#include "suggestions/SuggestionsAppSetting.h"

namespace elvo {

// An app that also shows the assistant's suggestions: a show switch (the show list) above the
// learn switch (the learn list).
class SuggestionsClientAppSetting : public SuggestionsAppSetting {
  public:
    SuggestionsClientAppSetting(std::string bundleId, std::string appName,
                                platform::window::NativeImage icon);

    // Apps with a header and a show switch of their own.
    static const std::map<std::string, SuggestionsAppSettingsHeaderText>& headerTextByBundleId();
    static const std::map<std::string, SuggestionsAppSettingLabel>& showLabelByBundleId();

    // The label of this app's show switch.
    SuggestionsAppSettingLabel showLabel() const;

    // `learnFromApp` from the learn list and `showLabel()` from the show list.
    SuggestionsAppSettings settings() const override;
    // Announces the change, then rewrites the learn list and the show list, in that order, each
    // posting its notification, whichever entry changed. A list whose entry the dictionary lacks
    // is left as it is.
    void setSettings(SuggestionsAppSettings settings) override;
};

}  // namespace elvo
