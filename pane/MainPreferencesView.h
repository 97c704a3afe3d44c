#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "intelligence/TipsManager.h"
#include "platform/services/AssistantCapabilities.h"
#include "platform/ui/Node.h"

namespace elvo {

// The content of the pane's main page, placed by the root view inside its grouped form: its
// rows in order, each shown under its own condition, every condition read anew at each
// evaluation. It changes no setting itself.
struct MainPreferencesView {
    MainPreferencesView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                        std::shared_ptr<TipsManager> tipsManager,
                        std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
        : preferencesViewModel(std::move(preferencesViewModel)),
          tipsManager(std::move(tipsManager)),
          bvAvailabilityProvider(std::move(bvAvailabilityProvider)) {}
    MainPreferencesView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                        std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
        : MainPreferencesView(std::move(preferencesViewModel), TipsManager::shared(),
                              std::move(bvAvailabilityProvider)) {}

    platform::ui::Node body() const;

    // Why the assistant cannot be used here; 0 when it can.
    platform::services::KXAssistantRestrictedReason restrictedReason() const {
        return preferencesViewModel->assistantIsRestricted.get();
    }
    bool isRestricted() const { return restrictedReason() != 0; }

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    std::shared_ptr<TipsManager> tipsManager;
    // Absent for the whole process on a device not eligible for the intelligence features.
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;

  private:
    // The rows, in order.
    platform::ui::Node intelligenceRow() const;
    platform::ui::Node imageCreationRow() const;
    platform::ui::Node restrictionRow() const;
    platform::ui::Node managedIntelligenceRow() const;
    platform::ui::Node tipRow() const;
    platform::ui::Node requestsSection() const;
    platform::ui::Node deviceProcessingRow() const;
    platform::ui::Node externalModelRow() const;
    // The onboarding sheet: the intelligence onboarding flow, when there is a provider to run it.
    platform::ui::Node onboardingSheetContent() const;

    bool bvEnabled() const { return bvAvailabilityProvider && bvAvailabilityProvider->bvEnabled(); }
};

}  // namespace elvo
