#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Environment.h"
#include "platform/window/NativeView.h"

namespace platform::ui {

using WindowHandler = std::function<void(const std::shared_ptr<window::NativeWindow>&)>;
// Hands the window a native host's view goes into (nothing when it goes into none) to a closure.
using CurrentWindowAction = std::function<void(const WindowHandler&)>;

namespace env {
// A current-window action of the caller's own; unset, currentWindowAction() gives the toolkit's.
inline const EnvironmentKey<CurrentWindowAction> withCurrentWindow{CurrentWindowAction()};
}  // namespace env

// The current-window action at a node: the one set in the environment, or the toolkit's, which
// calls the closure at once with the window of the hosting view.
CurrentWindowAction currentWindowAction(const Environment& environment);

}  // namespace platform::ui
