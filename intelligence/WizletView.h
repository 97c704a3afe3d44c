#pragma once

#include <memory>

#include "intelligence/BVAvailabilityProvider.h"
#include "intelligence/WizletType.h"
#include "platform/services/OnboardingTemplateContainer.h"
#include "platform/ui/Binding.h"
#include "platform/ui/CurrentWindow.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/NativeHost.h"
#include "platform/ui/Node.h"

namespace elvo {

// Runs one of the platform's onboarding flows (the intelligence onboarding or the waitlist
// splash) inside a sheet: a native host of the onboarding kit's template container, whose
// coordinator is the flow controller's host and delegate. Writing false into `present` closes
// the sheet.
struct WizletView {
    class Coordinator;

    platform::ui::Binding<bool> present;
    // Empty: the toolkit's current-window action where the view is shown.
    platform::ui::CurrentWindowAction withCurrentWindow;
    platform::ui::ColorScheme colorScheme = platform::ui::ColorScheme::light;
    platform::ui::DismissAction dismiss;
    WizletType type = WizletType::joinWaitlist;
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;

    WizletView(platform::ui::Binding<bool> present,
               platform::ui::CurrentWindowAction withCurrentWindow,
               platform::ui::ColorScheme colorScheme, platform::ui::DismissAction dismiss,
               WizletType type, std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider);
    // The environment fields at their defaults, as the builders pass them.
    WizletView(platform::ui::Binding<bool> present, WizletType type,
               std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider);

    std::shared_ptr<Coordinator> makeCoordinator() const;
    std::shared_ptr<platform::services::OnboardingTemplateContainer> makeTKViewController(
        const platform::ui::NativeContext& context) const;
    void updateTKViewController(platform::services::OnboardingTemplateContainer& controller,
                                const platform::ui::NativeContext& context) const;
    // Hands the container to the context's coordinator and sets up the flow controller, its
    // page view and the three buttons.
    void prepareTemplateViewForElvoWizlet(
        const std::shared_ptr<platform::services::OnboardingTemplateContainer>& controller,
        const platform::ui::NativeContext& context) const;

    platform::ui::Node body() const;
};

}  // namespace elvo
