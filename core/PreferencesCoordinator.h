#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/BVAvailabilityProviderReference.h"
#include "core/CustomTextFieldWindowDelegate.h"
#include "core/ElvoUIModuleManagerBridge.h"
#include "core/VoiceTriggerControllerRepresentable.h"
#include "platform/foundation/Uuid.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/LocalEventMonitors.h"
#include "platform/services/VoicePreviewPlayer.h"
#include "platform/window/NativeView.h"

namespace elvo {

// Starts the flows the platform presents on the pane's window: the enable and disable
// confirmations, the trigger-phrase training with the opt-in after it, the delete-history alert,
// the help page, voice previews, keyboard focus for the custom shortcut field and the monitor of
// clicks outside it. Views and the view model call it on the main thread; it holds the window
// once the window accessor has reported it. Without a window the confirmations and the alert do
// nothing and never answer.
class PreferencesCoordinator : public platform::observation::ObservableObject,
                               public CustomTextFieldWindowDelegate,
                               public std::enable_shared_from_this<PreferencesCoordinator> {
  public:
    using NativeWindow = platform::window::NativeWindow;
    using NativeView = platform::window::NativeView;
    using TrainingCompletion = std::function<void(bool)>;

    // Starts the module manager through the bridge; the coordinator stops it when it goes.
    static std::shared_ptr<PreferencesCoordinator> create(
        ElvoUIModuleManagerBridge& bridge = ElvoUIModuleManagerBridge::shared());
    ~PreferencesCoordinator() override;
    PreferencesCoordinator(const PreferencesCoordinator&) = delete;
    PreferencesCoordinator& operator=(const PreferencesCoordinator&) = delete;

    // The operations are virtual so that tests of their callers can stand in for the platform's
    // flows. `completionHandler` hears true when the assistant was switched off.
    virtual void showDisableAssistantWithConfirmation(std::function<void(bool)> completionHandler);
    // `completionHandler` hears true when the user confirmed.
    virtual void showEnableAssistantWithConfirmation(std::function<void(bool)> completionHandler);
    // Prepares a training and publishes its controller; a flow still pending first hears false.
    // Returns false, after completing the flow with false, when no controller can be made.
    virtual bool initiateTrainingFlow(
        bool trainingRemoteDisplay,
        const std::set<platform::foundation::Uuid>& connectedDisplayIdentifiers,
        TrainingCompletion completionHandler);
    // Runs the published controller; the run's end completes whichever flow is then pending.
    virtual void startTraining();
    // `completion` hears (the first button was chosen, the deletion request succeeded).
    virtual void showDeleteElvoHistoryAlert(std::function<void(bool, bool)> completion);
    virtual void showHelp();
    virtual void playVoicePreview(const platform::services::AssistantVoice& voice);
    void makeFirstResponder(CustomConfigurationTextField& field,
                            const std::shared_ptr<NativeView>& view) override;
    // Calls `onClickOutside` for each mouse-down in the application outside `view`; a monitor
    // still installed is removed first.
    virtual void installClickOutsideMonitor(std::shared_ptr<NativeView> view,
                                            std::function<void()> onClickOutside);
    virtual void removeClickOutsideMonitor();
    virtual std::optional<VoiceTriggerControllerRepresentable>
    makeTrainingControllerRepresentation();

    const std::string elvoBundleIdentifier = "com.ostrel.Elvo";
    std::shared_ptr<platform::services::VoicePreviewPlayer> voicePreviewManager;
    // Written by the window accessor.
    platform::observation::Published<std::shared_ptr<NativeWindow>> mainWindow{*this, nullptr};
    platform::observation::Published<std::optional<VoiceTriggerControllerRepresentable>>
        elvoTrainingViewControllerRepresentation{*this, std::nullopt};
    std::optional<platform::services::EventMonitorToken> clickEventMonitor;
    TrainingCompletion trainingCompletion;
    std::string helpButtonAnchor = "mchl3fd7fc15";
    std::string helpButtonBook;
    BVAvailabilityProviderReference bvavailabilityProvider;

    // The click-outside monitor's event types: left, right and other mouse-down.
    static const platform::window::EventMask clickOutsideEventMask;

  protected:
    explicit PreferencesCoordinator(ElvoUIModuleManagerBridge& bridge);

  private:
    TrainingCompletion makeTrainingCompletion(TrainingCompletion completionHandler);

    ElvoUIModuleManagerBridge& bridge_;
};

}  // namespace elvo
