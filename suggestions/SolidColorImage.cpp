/*
 * Describes the image as text, "solid", the colour, then width x height, and draws no pixels here.
 */
#include "suggestions/SolidColorImage.h"

#include "platform/ui/OutlineFormat.h"

namespace elvo {

platform::window::NativeImage solidColorImage(const platform::ui::Color& color,
                                              platform::window::Size size) {
    using platform::ui::formatReal;
    return {"solid " + color.description() + " " + formatReal(size.width) + " x " +
            formatReal(size.height)};
}

}  // namespace elvo
