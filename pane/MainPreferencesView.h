#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/services/AssistantCapabilities.h"
#include "platform/ui/Node.h"

namespace elvo {

// The content of the pane's main page, placed by the root view inside its grouped form: its
// rows in order, each shown under its own condition, every condition read anew at each
// evaluation. It changes no setting itself.
struct MainPreferencesView {
    MainPreferencesView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                        std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
        : preferencesViewModel(std::move(preferencesViewModel)),
          bvAvailabilityProvider(std::move(bvAvailabilityProvider)) {}

    platform::ui::Node body() const;

    // Why the assistant cannot be used here; 0 when it can.
    platform::services::KXAssistantRestrictedReason restrictedReason() const {
        return preferencesViewModel->assistantIsRestricted.get();
    }
    bool isRestricted() const { return restrictedReason() != 0; }

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    // Absent for the whole process on a device not eligible for the intelligence features.
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;

  private:
    // The notice that device management restricts the intelligence features.
    platform::ui::Node managedIntelligenceTitle() const;
};

}  // namespace elvo
