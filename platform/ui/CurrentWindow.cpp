/*
 * Picks the environment's own current-window action, or builds one that looks up the hosting
 * view's window at each call.
 */
#include "platform/ui/CurrentWindow.h"

#include "platform/ui/EnvironmentValues.h"

namespace platform::ui {

CurrentWindowAction currentWindowAction(const Environment& environment) {
    if (const auto& action = environment[env::withCurrentWindow]) {
        return action;
    }
    // Held weakly so that a stored action does not keep the view alive; once the view is gone, the
    // handler gets a null window.
    std::weak_ptr<window::NativeView> hosting = environment[env::hostingView];
    return [hosting](const WindowHandler& handler) {
        auto view = hosting.lock();
        handler(view ? view->window() : nullptr);
    };
}

}  // namespace platform::ui
