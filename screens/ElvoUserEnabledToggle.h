#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The assistant's switch. It edits only the presented value of elvoUserEnabled; the view
// model's reaction runs the platform's confirmation, which commits or reverts it. Nothing shows
// until the first sync has read the switch.
struct ElvoUserEnabledToggle {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
