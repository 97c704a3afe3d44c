#pragma once

#include <string>

#include "suggestions/SuggestionsAppSetting.h"

namespace elvo {

// An app the assistant may learn from and that shows no suggestions: one switch, the learn list.
class NormalAppSetting : public SuggestionsAppSetting {
  public:
    NormalAppSetting(std::string bundleId, std::string appName, platform::window::NativeImage icon);

    // `learnFromApp` from the learn list.
    SuggestionsAppSettings settings() const override;
    // Announces the change, then writes `learnFromApp` to the learn list; other entries (and a
    // dictionary without that entry) change nothing.
    void setSettings(SuggestionsAppSettings settings) override;
};

}  // namespace elvo
