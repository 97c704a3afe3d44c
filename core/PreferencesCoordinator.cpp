/*
 * Presents the platform's dialogs, training and help for the settings pane and passes their
 * answers back through completion handlers. Most flows first read mainWindow and end quietly when
 * it is null. Training takes two calls: initiateTrainingFlow stores a completion and publishes a
 * configured controller, then startTraining runs that controller and hands its result to the
 * stored completion. Callbacks that need the coordinator hold it weakly, so an open dialog or a
 * running training does not keep it alive.
 */
#include "core/PreferencesCoordinator.h"

#include <utility>
#include <vector>

#include "core/Describe.h"
#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/services/AssistantSetupDialogs.h"
#include "platform/services/DeleteHistoryAlert.h"
#include "platform/services/HelpViewer.h"
#include "platform/services/VoiceTriggerTrainingController.h"

namespace elvo {

using platform::window::Event;
using platform::window::EventType;
namespace services = platform::services;

namespace {

// Passed to both start and stop, so the two bridge calls carry the same identifier.
constexpr std::string_view kFileIdentifier = "ElvoPreferenceExtension/PreferencesCoordinator";
// Spelled out as a constant because the log lines of this flow come from nested closures, where
// the compiler's own function name would not be that of the method.
constexpr std::string_view kInitiateTrainingFlow =
    "initiateTrainingFlow(trainingRemoteDisplay:connectedDisplayIdentifiers:completionHandler:)";
constexpr std::string_view kShowDisable =
    "showDisableAssistantWithConfirmation(completionHandler:)";
constexpr std::int64_t kVoicePreviewMode = 1;

void logSettings(std::string_view function, std::string_view message = {}) {
    Log::info(Log::LogType::settings, function, message);
}

}  // namespace

const platform::window::EventMask PreferencesCoordinator::clickOutsideEventMask =
    platform::window::eventMask(EventType::leftMouseDown) |
    platform::window::eventMask(EventType::rightMouseDown) |
    platform::window::eventMask(EventType::otherMouseDown);

// The constructor is protected, so std::make_shared cannot reach it and the object is made with
// new. It has to be owned by a shared_ptr from the start: otherwise weak_from_this would give an
// empty pointer and the training callbacks would never find the coordinator.
std::shared_ptr<PreferencesCoordinator> PreferencesCoordinator::create(
    ElvoUIModuleManagerBridge& bridge) {
    return std::shared_ptr<PreferencesCoordinator>(new PreferencesCoordinator(bridge));
}

// Keeps the bridge by reference, so the bridge must outlive the coordinator, whose destructor
// calls stop on it.
PreferencesCoordinator::PreferencesCoordinator(ElvoUIModuleManagerBridge& bridge)
    : helpButtonBook(services::systemHelpBook), bridge_(bridge) {
    bridge_.start(kFileIdentifier, 40, "init()");
    voicePreviewManager = services::VoicePreviewPlayer::make(kVoicePreviewMode);
}

PreferencesCoordinator::~PreferencesCoordinator() {
    bridge_.stop(kFileIdentifier, 46, "deinit");
}

void PreferencesCoordinator::showDisableAssistantWithConfirmation(
    std::function<void(bool)> completionHandler) {
    logSettings(kShowDisable);
    auto window = mainWindow.get();
    if (!window) {
        return;
    }
    // The closure copies the handler and not the coordinator, so the answer is still delivered if
    // the coordinator is destroyed while the dialog is open. An empty handler is allowed; the
    // answer is then only logged.
    services::AssistantSetupDialogs::shared()->showDisable(
        window, [completionHandler](bool didDisable) {
            logSettings(kShowDisable, "Disable assistant confirmation completed. Did disable: " +
                                          describe(didDisable));
            if (completionHandler) {
                completionHandler(didDisable);
            }
        });
}

void PreferencesCoordinator::showEnableAssistantWithConfirmation(
    std::function<void(bool)> completionHandler) {
    auto window = mainWindow.get();
    if (!window) {
        return;
    }
    // Works like the disable flow, but writes its first log line only when the answer arrives.
    services::AssistantSetupDialogs::shared()->showEnable(
        window, [completionHandler](bool didEnable) {
            logSettings(
                "showEnableAssistantWithConfirmation(completionHandler:)",
                "Enablement assistant confirmation completed. Did enable: " + describe(didEnable));
            if (completionHandler) {
                completionHandler(didEnable);
            }
        });
}

// Wraps the caller's handler with the steps that end a flow: log the result, tell the handler,
// queue the opt-in, then withdraw the published controller. Both the result of a run and the false
// given by initiateTrainingFlow pass through this closure. It is built even for an empty handler,
// since the other steps are still needed.
PreferencesCoordinator::TrainingCompletion PreferencesCoordinator::makeTrainingCompletion(
    TrainingCompletion completionHandler) {
    std::weak_ptr<PreferencesCoordinator> weak = weak_from_this();
    return [weak, completionHandler](bool result) {
        logSettings(kInitiateTrainingFlow, "[HeyElvo] training completion - " + describe(result));
        if (completionHandler) {
            completionHandler(result);
        }
        // The opt-in follows every training, whatever its result.
        platform::mainQueue().async([weak] {
            // Coordinator and window are looked up when the queued block runs, not when it is
            // queued, because either may have gone in between.
            auto coordinator = weak.lock();
            auto window = coordinator ? coordinator->mainWindow.get() : nullptr;
            if (!window) {
                logSettings(
                    kInitiateTrainingFlow,
                    "Window reference unexpectedly nil. Could not present optin controller");
                return;
            }
            services::AssistantSetupDialogs::shared()->showImprove(window, [](bool agreed) {
                logSettings(kInitiateTrainingFlow,
                            "[HeyElvo] Improve Elvo completion - " + describe(agreed));
            });
        });
        // With the published controller withdrawn, startTraining does nothing until another flow
        // has been prepared.
        if (auto coordinator = weak.lock()) {
            coordinator->elvoTrainingViewControllerRepresentation.set(std::nullopt);
        }
    };
}

bool PreferencesCoordinator::initiateTrainingFlow(
    bool trainingRemoteDisplay,
    const std::set<platform::foundation::Uuid>& connectedDisplayIdentifiers,
    TrainingCompletion completionHandler) {
    // The earlier flow finishes with false; held locally, since finishing may replace the slot.
    if (auto pending = trainingCompletion) {
        // Ending the earlier flow also withdraws the published controller, so it has to come
        // before the new one is published below. Done afterwards, it would wipe out the new
        // controller.
        pending(false);
    }
    // Stored before the controller is made, so that the failure path below can end the flow
    // through the same closure.
    trainingCompletion = makeTrainingCompletion(std::move(completionHandler));

    auto representation = makeTrainingControllerRepresentation();
    if (!representation) {
        // Nothing to show: the flow ends now rather than waiting for a training that cannot run.
        auto pending = std::exchange(trainingCompletion, nullptr);
        // The slot is already empty when the handler runs, so this flow cannot be completed a
        // second time through it.
        pending(false);
        return false;
    }
    // The controller is set up before it is published, so whoever reacts to the published value
    // finds it ready. The identifiers come out of the std::set sorted and without duplicates.
    representation->viewController->setTraining(
        trainingRemoteDisplay,
        std::vector<platform::foundation::Uuid>(connectedDisplayIdentifiers.begin(),
                                                connectedDisplayIdentifiers.end()));
    elvoTrainingViewControllerRepresentation.set(std::move(representation));
    // True means only that the training is prepared; it begins with startTraining.
    return true;
}

void PreferencesCoordinator::startTraining() {
    auto representation = elvoTrainingViewControllerRepresentation.get();
    // Without a prepared flow there is no controller to run, and no completion is called.
    if (!representation) {
        return;
    }
    std::weak_ptr<PreferencesCoordinator> weak = weak_from_this();
    representation->viewController->run([weak](bool succeeded) {
        if (auto coordinator = weak.lock()) {
            // Calls a copy, since the handler may assign to trainingCompletion while it is still
            // running.
            if (auto pending = coordinator->trainingCompletion) {
                pending(succeeded);
            }
        }
        // Locked afresh because the strong reference above ended with its block, and the
        // coordinator may have been released by then.
        if (auto coordinator = weak.lock()) {
            coordinator->trainingCompletion = nullptr;
        }
    });
}

void PreferencesCoordinator::showDeleteElvoHistoryAlert(
    std::function<void(bool, bool)> completion) {
    auto window = mainWindow.get();
    if (!window) {
        return;
    }
    auto alert = services::DeleteHistoryAlert::make();
    // The alert's own handler holds it weakly; a strong reference would make the alert own itself
    // through that handler. If the alert has gone by the time of the response, the second answer
    // is false.
    std::weak_ptr<services::DeleteHistoryAlert> weakAlert = alert;
    alert->beginSheet(window, [weakAlert, completion](std::int64_t response) {
        auto shown = weakAlert.lock();
        if (completion) {
            completion(response == services::DeleteHistoryAlert::firstButtonResponse,
                       shown && shown->requestSucceeded());
        }
    });
}

void PreferencesCoordinator::showHelp() {
    services::HelpViewer::shared()->openHelpAnchor(helpButtonAnchor, helpButtonBook);
}

void PreferencesCoordinator::playVoicePreview(const platform::services::AssistantVoice& voice) {
    // Does nothing when there is no preview player.
    if (voicePreviewManager) {
        voicePreviewManager->playPreview(voice, nullptr);
    }
}

void PreferencesCoordinator::makeFirstResponder(CustomConfigurationTextField&,
                                                const std::shared_ptr<NativeView>& view) {
    auto window = mainWindow.get();
    if (!window) {
        return;
    }
    // Focus moves in a later turn of the main queue, after the current call has finished. The
    // block holds the window and the view strongly, so both still exist when it runs.
    platform::mainQueue().async([window, view] { window->makeFirstResponder(view); });
}

void PreferencesCoordinator::installClickOutsideMonitor(std::shared_ptr<NativeView> view,
                                                        std::function<void()> onClickOutside) {
    auto window = mainWindow.get();
    if (!window) {
        return;
    }
    // One monitor at a time: a monitor left installed would end the next recording.
    removeClickOutsideMonitor();
    // The handler holds the window and the view strongly for as long as it exists, so removing the
    // monitor is also what lets them go.
    clickEventMonitor = services::LocalEventMonitors::shared()->addLocalMonitor(
        clickOutsideEventMask,
        [window, view, onClickOutside](const Event& event) -> std::optional<Event> {
            auto contentView = window->contentView();
            if (!contentView || !view) {
                return event;
            }
            // The click's position is converted to the view's coordinates before the hit test. A
            // hit means the click was inside, and onClickOutside is not called.
            auto point = view->convert(event.locationInWindow, contentView.get());
            if (!view->hitTest(point) && onClickOutside) {
                onClickOutside();
            }
            // The event is handed back on each path, so the monitor observes clicks without
            // consuming them.
            return event;
        });
}

void PreferencesCoordinator::removeClickOutsideMonitor() {
    if (clickEventMonitor) {
        services::LocalEventMonitors::shared()->removeMonitor(*clickEventMonitor);
    }
    // Clearing the token makes a second call harmless, since there is then nothing left to remove.
    clickEventMonitor.reset();
}

std::optional<VoiceTriggerControllerRepresentable>
PreferencesCoordinator::makeTrainingControllerRepresentation() {
    auto controller = services::VoiceTriggerTrainingController::make();
    if (!controller) {
        return std::nullopt;
    }
    // The provider is held weakly; once it has gone, the controller is set up as if the feature
    // were off.
    auto provider = bvavailabilityProvider.lock();
    controller->setQzeEnabled(provider ? provider->bvEnabled() : false);
    controller->offerActionButtonsAtBottom();
    return VoiceTriggerControllerRepresentable{false, std::move(controller)};
}

}  // namespace elvo
