#pragma once

#include <memory>

#include "platform/ui/Node.h"
#include "suggestions/SuggestionsAppSetting.h"

namespace elvo {

// One app's panel in the suggestion sheet: the header with the app's icon and explanation, then
// one switch per setting. A switch writes the block lists at once; the panel re-renders when the
// setting object announces the change and then shows the stored value.
struct SuggestionsAppSettingPanel {
    std::shared_ptr<SuggestionsAppSetting> appSetting;

    platform::ui::Node body() const;
};

}  // namespace elvo
