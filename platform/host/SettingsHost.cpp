/*
 * Drives one settings pane from launch to teardown. launch() checks the scene step by step and
 * builds the host only when a client exists; select() then asks the client to prepare, and the
 * client's completion leads to show(), which mounts the view. A small shared Selection object ties
 * each completion to the selection that asked for it, so a late one does nothing after unselect()
 * or destruction.
 */
#include "platform/host/SettingsHost.h"

#include "platform/Platform.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/services/HelpViewer.h"
#include "platform/ui/EnvironmentValues.h"

namespace platform::host {

namespace {

class HostObject final : public PaneHostProtocol {};

// The settings window's content area, in points.
constexpr window::Size paneWindowSize{715, 600};

}  // namespace

SettingsHost::Launch SettingsHost::launch(std::shared_ptr<void> extension, ConfigurationScene body,
                                          ui::Environment environment) {
    const auto& scenes = body.scenes();
    // Checked first because front() below needs a scene to exist; none and two are both refused,
    // with the number in the error.
    if (scenes.size() != 1) {
        return {nullptr, "the extension's scene holds " + std::to_string(scenes.size()) +
                             " content scenes; a settings pane has exactly one"};
    }
    if (!scenes.front().content()) {
        return {nullptr, "the extension's content scene has no content"};
    }
    auto pane = scenes.front().content()();
    if (!pane.client()) {
        return {nullptr, "the extension's pane scene has no pane client"};
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SettingsHost> host(
        new SettingsHost(std::move(extension), std::move(pane), std::move(environment)));
    // The client gets its host object before launch() returns, and so before any will-select.
    host->client().setSettingsHost(host->hostObject_);
    return {std::move(host), {}};
}

SettingsHost::SettingsHost(std::shared_ptr<void> extension, PaneScene scene,
                           ui::Environment environment)
    : extension_(std::move(extension)),
      scene_(std::move(scene)),
      environment_(std::move(environment)),
      hostObject_(std::make_shared<HostObject>()),
      undoProxy_(std::make_shared<PaneUndoProxy>()),
      window_(window::NativeWindow::make(paneWindowSize)) {
    // The pane's help buttons open their anchors in the system's help viewer, unless whoever
    // runs the host handles help itself.
    if (!environment_[ui::env::openHelp]) {
        environment_.set(ui::env::openHelp,
                         ui::OpenHelpAction([](const std::string& anchor, const std::string& book) {
                             services::HelpViewer::shared()->openHelpAnchor(anchor, book);
                         }));
    }
}

SettingsHost::~SettingsHost() {
    // The view comes down in the body, while the window and the other members are still alive. No
    // did-unselect is sent from here.
    if (selection_) {
        selection_->host = nullptr;
    }
    runtime_.reset();
}

void SettingsHost::select() {
    if (selection_) {
        return;
    }
    // Set before the client is called, because the client may run the completion at once, inside
    // willSelect, and show() is reached only through a live selection.
    selection_ = std::make_shared<Selection>(Selection{this});
    // Held weakly: a completion the pane keeps does not prolong the selection. After select,
    // unselect, select, the first completion finds its own Selection gone and cannot show the view
    // for the second.
    std::weak_ptr<Selection> selection = selection_;
    client().willSelect([selection] {
        auto arrived = [selection] {
            auto current = selection.lock();
            if (current && current->host) {
                current->host->show();
            }
        };
        // The selection is looked up inside arrived, so a completion from another thread touches
        // it only once it runs on the main queue.
        if (platform::mainQueue().isCurrent()) {
            arrived();
        } else {
            platform::mainQueue().async(arrived);
        }
    });
}

void SettingsHost::show() {
    // A completion called twice mounts the view once, since runtime_ is already set the second
    // time.
    if (!runtime_ && scene_.rootView()) {
        runtime_ = ui::Runtime::mount(scene_.rootView()(),
                                      environment_.with(paneUndoProxy, undoProxy_)
                                          .with(ui::env::hostingView, window_->contentView()));
    }
}

void SettingsHost::unselect() {
    if (!selection_) {
        return;
    }
    // Cleared before the client hears of it, so isSelected() is already false and the view
    // released during didUnselect.
    selection_->host = nullptr;
    selection_.reset();
    runtime_.reset();
    client().didUnselect();
}

void SettingsHost::revealElement(const std::string& key) {
    client().revealElement(key);
}

}  // namespace platform::host
