#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/ui/Node.h"

namespace elvo {

// The pane's root view: the navigation stack over the grouped main form, bound to the view
// model's navigation path, with the form's help button and the task that configures the tips
// when the form comes on screen. The one page it can push is an external AI model's settings.
struct ElvoPreferenceMainView {
    using ViewModelExpression = std::function<std::shared_ptr<PreferencesViewModel>()>;

    // The view model comes as a deferred expression that the view evaluates once, when it first
    // comes on screen, and keeps for as long as it keeps its place (the view's own model).
    ElvoPreferenceMainView(ViewModelExpression preferencesViewModel,
                           std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
        : preferencesViewModel(std::move(preferencesViewModel)),
          bvAvailabilityProvider(std::move(bvAvailabilityProvider)) {}

    // The help page the form's help button opens in the system help book.
    static constexpr const char* helpAnchor = "mchl3fd7fc15";

    platform::ui::Node body() const;

    // The form's start-up task: configures the tips on an eligible device (at most once per
    // process, which the tips manager sees to).
    static void configureTipsTask();
    // The page for a route of the navigation path: nothing for a route the pane does not know.
    static platform::ui::Node destination(
        const std::string& route,
        const std::shared_ptr<PreferencesViewModel>& preferencesViewModel);

    ViewModelExpression preferencesViewModel;
    // Passed on to the main form; absent on a device not eligible for the intelligence features.
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;

  private:
    platform::ui::Node content(const std::shared_ptr<PreferencesViewModel>& model) const;
};

}  // namespace elvo
