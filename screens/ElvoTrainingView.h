#pragma once

#include <memory>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"
#include "platform/window/Geometry.h"

namespace elvo {

// The content of the training sheet: the coordinator's training controller host at a fixed
// size, which starts the training once it has appeared. Without a coordinator or a host it
// shows nothing and starts nothing. It observes the view model only, not the coordinator: the
// coordinator publishes its host before the view model raises the sheet.
struct ElvoTrainingView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;

    // 480 by 600 while the intelligence feature is on, else 520 by 520.
    static platform::window::Size sheetSize(bool bvEnabled);

    platform::ui::Node body() const;
};

}  // namespace elvo
