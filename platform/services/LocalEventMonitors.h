#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/window/Event.h"

namespace platform::services {

struct EventMonitorToken {
    std::uint64_t id = 0;
    bool operator==(const EventMonitorToken&) const = default;
};

// Local event monitors: handlers that see the application's own input events of the types in
// their mask before the events are dispatched, on the main thread. A handler hands the event on
// (possibly changed) or swallows it by returning nothing.
class LocalEventMonitors {
  public:
    using Handler = std::function<std::optional<window::Event>(const window::Event&)>;

    virtual ~LocalEventMonitors() = default;
    // Nothing when the monitor could not be installed.
    virtual std::optional<EventMonitorToken> addLocalMonitor(window::EventMask mask,
                                                             Handler handler) = 0;
    virtual void removeMonitor(EventMonitorToken token) = 0;

    static std::shared_ptr<LocalEventMonitors> shared() {
        return platform::service<LocalEventMonitors>();
    }
};

}  // namespace platform::services
