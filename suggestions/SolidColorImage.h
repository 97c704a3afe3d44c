#pragma once

#include "platform/ui/Style.h"
#include "platform/window/Geometry.h"
#include "platform/window/NativeImage.h"

namespace elvo {

// An image of the size, filled with the colour from its origin over its full width and height.
platform::window::NativeImage solidColorImage(const platform::ui::Color& color,
                                              platform::window::Size size);

}  // namespace elvo
