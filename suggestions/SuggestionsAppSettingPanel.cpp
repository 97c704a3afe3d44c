/*
 * Draws one app's settings as a grouped form: a header row, then a row for each entry of the
 * setting object. A switch holds no state of its own, since its binding reads the setting object
 * when asked and hands a flip back to it. The form observes that same object, so an announced
 * change leads to a new body with rows built afresh.
 */
#include "suggestions/SuggestionsAppSettingPanel.h"

#include <string>
#include <vector>

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

namespace {

ui::Node headerRow(const SuggestionsAppSetting& appSetting) {
    return ui::HStack({ui::Image::platform(*appSetting.icon)
                           .resizable()
                           .aspectRatio(ui::ContentMode::fit)
                           .frame(ui::Frame{.width = 32, .height = 32}),
                       ui::Text::localized(std::string(rawValue(*appSetting.headerText)))
                           .font(ui::Font::subheadline())
                           .foregroundStyle(ui::Color::gray())
                           .attribute("textAlignment", "leading")
                           .lineLimit(std::nullopt)},
                      ui::VerticalAlignment::top);
}

ui::Node switchRow(const std::shared_ptr<SuggestionsAppSetting>& appSetting,
                   SuggestionsAppSettingLabel label) {
    // Both closures own a copy of the shared pointer, so the setting object outlives its place in
    // the model's list while this row exists. A label missing from the settings reads as off.
    ui::Binding<bool> isOn(
        [appSetting, label] {
            auto settings = appSetting->settings();
            auto entry = settings.find(label);
            return entry != settings.end() && entry->second;
        },
        [appSetting, label](bool allowed) {
            appSetting->modifySettings(
                [label, allowed](SuggestionsAppSettings& settings) { settings[label] = allowed; });
        });
    auto key = std::string(rawValue(label));
    return ui::HStack({ui::Toggle(ui::Text::localized(key), isOn)}, ui::VerticalAlignment::center)
        .id(key);
}

}  // namespace

platform::ui::Node SuggestionsAppSettingPanel::body() const {
    std::vector<ui::Node> rows{headerRow(*appSetting)};
    // Only the label is used here; the value is left to the binding, which asks again.
    for (const auto& [label, value] : appSetting->orderedSettings()) {
        rows.push_back(switchRow(appSetting, label));
    }
    return ui::Form(std::move(rows)).formStyle(ui::FormStyle::insetGrouped).observing(appSetting);
}

}  // namespace elvo
