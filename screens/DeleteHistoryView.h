#pragma once

#include <memory>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The row that deletes the assistant and dictation history: its button starts the platform's
// confirmation through the view model, and an alert reports the outcome the view model holds.
struct DeleteHistoryView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;

    platform::ui::Node body() const;
};

}  // namespace elvo
