/*
 * Holds an ordered list of monitors and runs an event through a copy of it, so a monitor removed
 * during a delivery can still be called in that delivery.
 */
#include "platform/sim/SimEventMonitors.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

std::optional<services::EventMonitorToken> SimEventMonitors::addLocalMonitor(window::EventMask mask,
                                                                             Handler handler) {
    recordServiceCall("LocalEventMonitors", "addLocalMonitor", mask);
    if (refuse_ || !handler) {
        return std::nullopt;
    }
    // Ids count up from 1 and are not reused, so a stale token cannot remove a later monitor.
    services::EventMonitorToken token{nextId_++};
    monitors_.push_back({token, mask, std::move(handler)});
    return token;
}

void SimEventMonitors::removeMonitor(services::EventMonitorToken token) {
    recordServiceCall("LocalEventMonitors", "removeMonitor", token.id);
    std::erase_if(monitors_, [token](const Monitor& monitor) { return monitor.token == token; });
}

std::optional<window::Event> SimEventMonitors::deliver(window::Event event) {
    // A handler may install or remove monitors; each sees the list as it was.
    auto monitors = monitors_;
    std::optional<window::Event> current = std::move(event);
    for (auto& monitor : monitors) {
        if (!current) {
            break;
        }
        // Tests the current event, not the original: a handler that returns another type changes
        // which later monitors match.
        if (monitor.mask & window::eventMask(current->type)) {
            current = monitor.handler(*current);
        }
    }
    return current;
}

}  // namespace platform::sim
