#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/ui/Views.h"

namespace elvo::bench {

struct SyntheticModel : platform::observation::ObservableObject {
    platform::observation::Published<int> revision{*this, 0};
    platform::observation::Published<bool> flag{*this, false};
    platform::observation::Published<int> choice{*this, 1};
};

// A form of sections of ten nodes each: the section, its header text, a toggle with its label, a
// picker with its label and three options, and a note. The first header shows the model's
// revision; everything observes the model.
struct SyntheticForm {
    std::shared_ptr<SyntheticModel> model;
    int sections = 0;

    platform::ui::Node body() const {
        namespace ui = platform::ui;
        std::vector<ui::Node> content;
        content.reserve(static_cast<std::size_t>(sections));
        for (int i = 0; i < sections; ++i) {
            auto index = std::to_string(i);
            auto header =
                i == 0 ? "Revision " + std::to_string(model->revision.get()) : "Section " + index;
            content.push_back(ui::Section(
                ui::Text(header),
                {ui::Toggle(ui::Text("Switch " + index), ui::bind(model, &SyntheticModel::flag))
                     .accessibilityIdentifier("switch-" + index),
                 ui::Picker(
                     ui::Text("Choice " + index), ui::bind(model, &SyntheticModel::choice),
                     {ui::Text("One").tag(1), ui::Text("Two").tag(2), ui::Text("Three").tag(3)}),
                 ui::Text("Note " + index)
                     .font(ui::Font::subheadline())
                     .foregroundStyle(ui::Color::secondary())}));
        }
        return ui::Form(content).formStyle(ui::FormStyle::grouped).observing(model);
    }
};

}  // namespace elvo::bench
