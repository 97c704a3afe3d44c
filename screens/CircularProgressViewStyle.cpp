/*
 * Builds the progress ring from two stacked circles of equal size, the track below and the trimmed
 * arc above. The background flag picks the colours of both, and the configuration affects only the
 * arc's length.
 */
#include "screens/CircularProgressViewStyle.h"

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

namespace {

constexpr double ringSize = 13;
constexpr double lineWidth = 5;

}  // namespace

platform::ui::Node CircularProgressViewStyle::makeBody(
    const platform::ui::ProgressConfiguration& configuration) const {
    const auto track = drawAgainstFocusedBackground ? ui::Color::white().opacity(0.4)
                                                    : ui::Color::gray().opacity(0.2);
    const auto arc = drawAgainstFocusedBackground ? ui::Color::white() : ui::Color::blue();
    // Later children are drawn on top. A fraction of 0.25 trims the arc to a quarter, which the
    // rotation places between twelve and three o'clock.
    return ui::ZStack{
        ui::Circle()
            .stroke(track, {.lineWidth = lineWidth, .lineCap = ui::LineCap::butt})
            .frame(ringSize, ringSize),
        // A quarter turn back, so that the trim starts at twelve o'clock.
        ui::Circle()
            .trim(0, configuration.fractionCompleted.value_or(0))
            .stroke(arc, {.lineWidth = lineWidth, .lineCap = ui::LineCap::round})
            .rotationEffect(-90)
            .frame(ringSize, ringSize),
    };
}

}  // namespace elvo
