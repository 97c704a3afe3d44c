#pragma once

#include "platform/ui/Node.h"

namespace platform::host {

// How the settings host presents the sheets of a pane's views.
enum class PaneSheetBehavior { formInNavigationSplitView };

// Presents the sheets attached to a view as the settings host presents a form's sheets inside
// its navigation split view: `button.apply(host::paneSheetBehavior(...))`.
inline auto paneSheetBehavior(PaneSheetBehavior behavior) {
    return [behavior](const ui::Node& view) {
        switch (behavior) {
            case PaneSheetBehavior::formInNavigationSplitView:
                return view.attribute("paneSheetBehavior", "formInNavigationSplitView");
        }
        return view;
    };
}

}  // namespace platform::host
