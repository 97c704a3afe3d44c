/*
 * Builds a switch whose title has one or two lines.
 */
#include "screens/ElvoToggle.h"

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node ElvoToggle::body() const {
    // showDetails alone decides on the second line; the detailed text is ignored without it, so
    // callers may pass an empty one.
    ui::Node title = showDetails
                         ? ui::Node(ui::Group{ui::Text(label), ui::Text(detailedDescription)})
                         : ui::Node(ui::Text(label));
    return ui::Toggle(title, isToggleOn)
        .padding(ui::Edge::top | ui::Edge::bottom | ui::Edge::trailing, padding)
        .disabled(!isEnabled);
}

}  // namespace elvo
