#pragma once

#include "platform/ui/Node.h"

namespace elvo {

// Draws a determinate progress value as a 13-point ring that fills clockwise from the top: a
// track under an arc of the fraction completed. Against a focused, highlighted background both
// are white.
struct CircularProgressViewStyle {
    explicit CircularProgressViewStyle(bool drawAgainstFocusedBackground)
        : drawAgainstFocusedBackground(drawAgainstFocusedBackground) {}

    // Reads only the fraction completed; an absent one draws no arc.
    platform::ui::Node makeBody(const platform::ui::ProgressConfiguration& configuration) const;

    bool drawAgainstFocusedBackground;
};

}  // namespace elvo
