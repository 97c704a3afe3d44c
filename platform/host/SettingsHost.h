#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/host/PaneClient.h"
#include "platform/host/PaneUndo.h"
#include "platform/host/Scene.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Runtime.h"
#include "platform/window/NativeView.h"

namespace platform::host {

// The settings host as a pane meets it: it loads the extension, hands the pane client its host
// object, selects and unselects the pane, passes deep links on, shows the pane's view while it
// is selected, keeps the undo stack and opens the pane's help anchors in the help viewer. The host
// program and the tests drive a pane through it. Main thread only.
class SettingsHost {
  public:
    struct Launch {
        std::unique_ptr<SettingsHost> host;
        std::string error;  // set when the extension could not be started
    };

    // The extension main routine: creates the extension once, asks it for its scene and checks
    // that the scene is a settings pane (one content scene holding a pane scene with a client).
    // The host keeps the extension for its whole life.
    template <AppExtensionEntry Extension>
    static Launch appExtensionMain(ui::Environment environment = {}) {
        auto extension = std::make_shared<Extension>();
        auto body = extension->body();
        return launch(std::move(extension), std::move(body), std::move(environment));
    }

    ~SettingsHost();
    SettingsHost(const SettingsHost&) = delete;
    SettingsHost& operator=(const SettingsHost&) = delete;

    PaneClientProtocol& client() const { return *scene_.client(); }
    const std::shared_ptr<PaneHostProtocol>& hostObject() const { return hostObject_; }

    // Sends will-select with a completion; the pane's view is shown when the completion comes
    // (on the main queue when it comes from another thread). Does nothing while selected.
    void select();
    // Sends did-unselect and takes the pane's view down.
    void unselect();
    bool isSelected() const { return selection_ != nullptr; }
    // Passes a deep link to the pane.
    void revealElement(const std::string& key);

    const std::shared_ptr<PaneUndoProxy>& undoProxy() const { return undoProxy_; }
    // Undoes the pane's most recent registered action; false when there is none.
    bool undo() { return undoProxy_->undo(); }

    // The pane's view while it is shown, or nothing (also for a pane scene without a root view).
    const std::shared_ptr<ui::Runtime>& pane() const { return runtime_; }
    // The window the host shows the pane in; the pane's native views are placed in it.
    const std::shared_ptr<window::NativeWindow>& window() const { return window_; }

  private:
    struct Selection {
        SettingsHost* host;
    };

    SettingsHost(std::shared_ptr<void> extension, PaneScene scene, ui::Environment environment);
    static Launch launch(std::shared_ptr<void> extension, ConfigurationScene body,
                         ui::Environment environment);
    void show();

    std::shared_ptr<void> extension_;
    PaneScene scene_;
    ui::Environment environment_;
    std::shared_ptr<PaneHostProtocol> hostObject_;
    std::shared_ptr<PaneUndoProxy> undoProxy_;
    std::shared_ptr<window::NativeWindow> window_;
    std::shared_ptr<ui::Runtime> runtime_;
    std::shared_ptr<Selection> selection_;
};

}  // namespace platform::host
