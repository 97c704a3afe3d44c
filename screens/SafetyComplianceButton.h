#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The button that opens the online-safety legal notice in a sheet: the web page and one
// confirmation button that closes it (also with Return). The sheet follows the view model's
// showSafetyCompliance, so setting the flag from elsewhere opens the same sheet.
struct SafetyComplianceButton {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
    platform::ui::Node sheetContent() const;
};

}  // namespace elvo
