#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The footer on on-device processing: the view model's text, already localised and shown as it
// stands, or nothing while the view model holds none.
struct DeviceProcessingFooterView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
