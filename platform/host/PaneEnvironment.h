#pragma once

#include <functional>
#include <memory>

#include "platform/host/PaneUndo.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Node.h"

namespace platform::host {

// The settings host's undo stack for the pane's views; absent outside a settings host.
inline const ui::EnvironmentKey<std::shared_ptr<PaneUndoProxy>> paneUndoProxy{nullptr};
// The action a page hosted for a partner calls when it wants to be left; absent unless the view
// that shows the page sets one.
inline const ui::EnvironmentKey<std::function<void()>> paneDismissAction{std::function<void()>()};

// The icon sizes the settings host gives its panes.
enum class PaneIconStyle { formLarge };

// Sizes an icon as the settings host sizes icons of this style:
// `image.apply(host::paneIconSize(host::PaneIconStyle::formLarge))`.
inline auto paneIconSize(PaneIconStyle style) {
    return [style](const ui::Node& icon) {
        switch (style) {
            case PaneIconStyle::formLarge:
                return icon.attribute("paneIconSize", "formLarge");
        }
        return icon;
    };
}

}  // namespace platform::host
