/*
 * Draws a fixed label whose colours are chosen from the colour scheme of the surrounding
 * environment.
 */
#include "intelligence/BetaBadge.h"

#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

ui::Node BetaBadge::body() const {
    return ui::WithEnvironment([](const ui::Environment& environment) {
        const bool dark = environment[ui::env::colorScheme] == ui::ColorScheme::dark;
        // Not looked up: the label reads the same in every language.
        return ui::Text(text)
            .foregroundStyle(dark ? ui::Color::black() : ui::Color::white())
            .attribute("textEncapsulation",
                       std::string("medium capsule fill regular, ") + (dark ? "white" : "black"))
            .font(ui::Font::system(11, ui::FontWeight::regular, ui::FontDesign::rounded))
            .attribute("textCase", "uppercase")
            .attribute("position", "21, 27");
    });
}

}  // namespace elvo
