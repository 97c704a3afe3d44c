#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::host {

// The settings host's own object, handed to the pane when it is loaded. The pane keeps it and
// may hand it back; it calls nothing on it.
class PaneHostProtocol {
  public:
    virtual ~PaneHostProtocol() = default;
};

// What the settings host calls on a pane, in the host's order and on the host's thread.
class PaneClientProtocol {
  public:
    virtual ~PaneClientProtocol() = default;

    virtual std::shared_ptr<PaneHostProtocol> settingsHost() const = 0;
    virtual void setSettingsHost(std::shared_ptr<PaneHostProtocol> host) = 0;
    // The pane is about to be shown; the host shows it once the completion has been called.
    virtual void willSelect(std::function<void()> completion) = 0;
    virtual void willSelect() = 0;
    virtual void didUnselect() = 0;
    // A deep link into the pane.
    virtual void revealElement(const std::string& key) = 0;
};

}  // namespace platform::host
