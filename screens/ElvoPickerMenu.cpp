/*
 * Turns a list of texts into the rows of a bound picker.
 */
#include "screens/ElvoPickerMenu.h"

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node ElvoPickerMenu::body() const {
    std::vector<ui::Node> rows;
    rows.reserve(itemList.size());
    for (const auto& item : itemList) {
        // The text is both tag and identity, which is why the list must hold no duplicates.
        rows.push_back(ui::Text(item).tag(item).id(item));
    }
    return ui::Picker(ui::Text(description), selectedItem, std::move(rows)).disabled(!isEnabled);
}

}  // namespace elvo
