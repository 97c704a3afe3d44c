#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/window/NativeImage.h"
#include "suggestions/SuggestionsAppSettingLabel.h"
#include "suggestions/SuggestionsAppSettingsHeaderText.h"

namespace elvo {

// One entry per switch of an app's panel; true means allowed.
using SuggestionsAppSettings = std::map<SuggestionsAppSettingLabel, bool>;

// One app of the suggestion sheet: its identity, name, icon, panel header and switches. The
// object is the row's identity (compare by address). The subclasses keep no switch values:
// every read of `settings()` consults the block lists and every assignment writes them.
class SuggestionsAppSetting : public platform::observation::ObservableObject {
  public:
    SuggestionsAppSetting();
    SuggestionsAppSetting(const SuggestionsAppSetting&) = delete;
    SuggestionsAppSetting& operator=(const SuggestionsAppSetting&) = delete;

    platform::observation::Published<std::string> bundleId{*this, {}};
    platform::observation::Published<std::string> appName{*this, {}};
    platform::observation::Published<platform::window::NativeImage> icon;
    platform::observation::Published<SuggestionsAppSettingsHeaderText> headerText{
        *this, SuggestionsAppSettingsHeaderText::showAndLearn};

    // Plain storage here: an assignment does not announce a change.
    virtual SuggestionsAppSettings settings() const { return settings_; }
    virtual void setSettings(SuggestionsAppSettings settings) { settings_ = std::move(settings); }
    // Reads the switches, lets `change` edit them, assigns the result.
    template <class Change>
    void modifySettings(Change&& change) {
        auto current = settings();
        std::forward<Change>(change)(current);
        setSettings(std::move(current));
    }

    // The switches that `settings()` holds, in label declaration order, each read afresh.
    std::vector<std::pair<SuggestionsAppSettingLabel, bool>> orderedSettings() const;

  protected:
    // For the subclasses' construction, before anyone observes the object.
    void initialize(std::string bundleId, std::string appName, platform::window::NativeImage icon,
                    SuggestionsAppSettingsHeaderText headerText);

  private:
    SuggestionsAppSettings settings_;
};

}  // namespace elvo
