#pragma once

#include <string>
#include <vector>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// A picker over a list of distinct texts, bound to a text. The title and the texts are shown
// as they are; a selected text that is not in the list selects no row.
struct ElvoPickerMenu {
    platform::ui::Binding<std::string> selectedItem;
    std::vector<std::string> itemList;
    std::string description;
    bool isEnabled;

    platform::ui::Node body() const;
};

}  // namespace elvo
