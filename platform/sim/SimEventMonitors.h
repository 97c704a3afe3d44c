#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/services/LocalEventMonitors.h"

namespace platform::sim {

// The application's local event monitors. A test (or the host program) delivers an input event
// with deliver(); it passes the monitors whose mask holds its type, in the order they were
// installed. Fault: refuse new monitors (no token). Main thread only.
class SimEventMonitors : public services::LocalEventMonitors {
  public:
    std::optional<services::EventMonitorToken> addLocalMonitor(window::EventMask mask,
                                                               Handler handler) override;
    void removeMonitor(services::EventMonitorToken token) override;

    // The event as the application then dispatches it, or nothing when a monitor swallowed it.
    std::optional<window::Event> deliver(window::Event event);
    void setRefuseMonitors(bool refuse) { refuse_ = refuse; }
    std::size_t monitorCount() const { return monitors_.size(); }

  private:
    struct Monitor {
        services::EventMonitorToken token;
        window::EventMask mask;
        Handler handler;
    };
    std::vector<Monitor> monitors_;
    std::uint64_t nextId_ = 1;
    bool refuse_ = false;
};

}  // namespace platform::sim
