#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host/PaneClient.h"
#include "platform/ui/Node.h"

namespace platform::host {

// The settings host's pane: the object the host talks to and the view it shows. A pane scene
// without a root view is selected and reached like any other and shows nothing.
class PaneScene {
  public:
    PaneScene(std::shared_ptr<PaneClientProtocol> client, std::function<ui::Node()> rootView)
        : client_(std::move(client)), rootView_(std::move(rootView)) {}

    const std::shared_ptr<PaneClientProtocol>& client() const { return client_; }
    const std::function<ui::Node()>& rootView() const { return rootView_; }

  private:
    std::shared_ptr<PaneClientProtocol> client_;
    std::function<ui::Node()> rootView_;
};

// A scene whose content (the pane scene) is built by a closure when the host asks for it.
class ContentViewScene {
  public:
    explicit ContentViewScene(std::function<PaneScene()> content) : content_(std::move(content)) {}
    const std::function<PaneScene()>& content() const { return content_; }

  private:
    std::function<PaneScene()> content_;
};

// What an extension's body is: its scenes. A settings pane has exactly one content scene.
class ConfigurationScene {
  public:
    explicit ConfigurationScene(std::vector<ContentViewScene> scenes)
        : scenes_(std::move(scenes)) {}
    const std::vector<ContentViewScene>& scenes() const { return scenes_; }

  private:
    std::vector<ContentViewScene> scenes_;
};

// An extension entry type: made once, with no arguments, by the extension runtime, which then
// asks it for its scene.
template <class Extension>
concept AppExtensionEntry = std::default_initializable<Extension> && requires(const Extension& e) {
    { e.body() } -> std::same_as<ConfigurationScene>;
};

}  // namespace platform::host
