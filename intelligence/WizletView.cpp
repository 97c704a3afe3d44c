/*
 * Hosts a native onboarding container inside the declarative view tree. body() fills in missing
 * window and dismiss actions from the environment and describes the host through callbacks that
 * make the coordinator and the container. The container starts out empty; the preparation step
 * then joins it to the flow controller kept on the coordinator and points its buttons at the
 * coordinator's handlers. The view is a value that gets copied, so the state that must last is
 * kept on the coordinator.
 */
#include "intelligence/WizletView.h"

#include "core/Log.h"
#include "intelligence/WizletViewCoordinator.h"
#include "platform/services/VoiceTriggerStrings.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace services = platform::services;
namespace ui = platform::ui;
using services::OnboardingTemplateContainer;

WizletView::WizletView(ui::Binding<bool> present, ui::CurrentWindowAction withCurrentWindow,
                       ui::ColorScheme colorScheme, ui::DismissAction dismiss, WizletType type,
                       std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
    : present(std::move(present)),
      withCurrentWindow(std::move(withCurrentWindow)),
      colorScheme(colorScheme),
      dismiss(std::move(dismiss)),
      type(type),
      bvAvailabilityProvider(std::move(bvAvailabilityProvider)) {}

// Leaves both actions empty, which is the mark body() looks for when it fills them in. The light
// colour scheme is a plain default that body() does not replace.
WizletView::WizletView(ui::Binding<bool> present, WizletType type,
                       std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
    : WizletView(std::move(present), {}, ui::ColorScheme::light, {}, type,
                 std::move(bvAvailabilityProvider)) {}

std::shared_ptr<WizletView::Coordinator> WizletView::makeCoordinator() const {
    return std::make_shared<Coordinator>(present, *this);
}

std::shared_ptr<OnboardingTemplateContainer> WizletView::makeTKViewController(
    const ui::NativeContext& context) const {
    // Made with no image and empty texts; the call below supplies the template and the buttons
    // before the container is handed out.
    auto container = OnboardingTemplateContainer::make(nullptr, "", "", std::nullopt);
    prepareTemplateViewForElvoWizlet(container, context);
    return container;
}

// Does nothing on purpose of the host's update call: values of the view that change after the
// container is made are not carried over to it here.
void WizletView::updateTKViewController(OnboardingTemplateContainer& /*controller*/,
                                        const ui::NativeContext& /*context*/) const {}

void WizletView::prepareTemplateViewForElvoWizlet(
    const std::shared_ptr<OnboardingTemplateContainer>& controller,
    const ui::NativeContext& context) const {
    // The coordinator holds the flow and receives the button taps, so without one the container is
    // returned as it was made, with no template and no targets.
    auto coordinator = context.coordinator<Coordinator>();
    if (!coordinator) {
        return;
    }
    coordinator->pxTemplateContainerViewController = controller;
    // The flow is made once per coordinator; a container made later for the same coordinator is
    // joined to the existing flow. The two flags follow the type: bvOnboarding gives true and
    // false, joinWaitlist gives false and true.
    if (!coordinator->elvoWizletController) {
        coordinator->elvoWizletController = services::AssistantOnboardingController::create(
            coordinator, type == WizletType::bvOnboarding, type == WizletType::joinWaitlist);
        // Only the onboarding flow gets a notification model. It may be null, which the log line
        // below allows for.
        if (type == WizletType::bvOnboarding) {
            coordinator->notificationOnboardingViewModel =
                services::NotificationOnboarding::model(0);
            coordinator->elvoWizletController->setNotificationOnboardingModel(
                coordinator->notificationOnboardingViewModel);
            Log::info({}, "prepareTemplateViewForElvoWizlet(controller:context:)",
                      "#BVWizlet: created notification onboarding viewmodel " +
                          (coordinator->notificationOnboardingViewModel
                               ? coordinator->notificationOnboardingViewModel->description()
                               : std::string("nil")));
        }
    }
    auto& flow = *coordinator->elvoWizletController;
    // From here on the steps run for a reused flow as well. The delegate and the template view are
    // set before updateTemplate(), so the update finds the coordinator listening and the view
    // already in its container.
    flow.setDelegate(coordinator);
    controller->setTemplateView(flow.templateView());
    if (auto templateView = controller->templateView()) {
        templateView->setNeedsExtraWideContent(true);
    }
    flow.updateTemplate();

    auto strings = services::VoiceTriggerStrings::shared();
    auto first = controller->firstButton();
    first->setTitle(strings->localizedString("BUTTON_CONTINUE_SETUP"));
    first->setTarget(coordinator, &Coordinator::nextButtonTap);
    first->setHighlighted(true);
    // The carriage return makes the Return key press this button.
    first->setKeyEquivalent("\r");
    first->setAccessibilityIdentifier("wizlet_view_continue_button");

    auto second = controller->secondButton();
    second->setTitle(strings->localizedString("BV_ENABLEMENT_UI_NOT_NOW"));
    second->setTarget(coordinator, &Coordinator::previousButtonTap);
    second->setAccessibilityIdentifier("wizlet_view_previous_button");

    // Only the target is set here; unlike the two buttons above, the link gets no title in this
    // method.
    controller->linkButton()->setTarget(coordinator, &Coordinator::alternateButtonTap);
}

ui::Node WizletView::body() const {
    // The view is captured by value, since the closure can run after this object is gone.
    return ui::WithEnvironment([view = *this](const ui::Environment& environment) {
        WizletView resolved = view;
        // An action given by the caller wins; the environment is asked only for one that is empty.
        if (!resolved.withCurrentWindow) {
            resolved.withCurrentWindow = ui::currentWindowAction(environment);
        }
        if (!resolved.dismiss) {
            resolved.dismiss = environment[ui::env::dismiss];
        }
        // Each callback captures the resolved copy, so the coordinator and the container are built
        // from a view whose actions are already filled in.
        return ui::Node(ui::NativeHost(ui::NativeHostSpec<OnboardingTemplateContainer, Coordinator>{
            .name = "WizletView",
            .make =
                [resolved](const ui::NativeContext& context) {
                    return resolved.makeTKViewController(context);
                },
            .update =
                [resolved](OnboardingTemplateContainer& container,
                           const ui::NativeContext& context) {
                    resolved.updateTKViewController(container, context);
                },
            .makeCoordinator = [resolved] { return resolved.makeCoordinator(); },
        }));
    });
}

}  // namespace elvo
