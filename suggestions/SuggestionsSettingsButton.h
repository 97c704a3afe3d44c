#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The button in the requests section's actions that opens the per-app suggestion sheet. The
// sheet shows while showSuggestionsSheet is true (the deep link sets it too); once it has gone,
// however it went, the deep link's preselected app is cleared.
struct SuggestionsSettingsButton {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
