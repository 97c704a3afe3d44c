#pragma once

#include <cstddef>

#include "platform/ui/Element.h"

namespace elvo::bench {

// The nodes a person sees: every element but the views, states and readers that resolve away.
inline std::size_t countNodes(const platform::ui::Element& element) {
    std::size_t count = platform::ui::isTransparent(element.kind()) ? 0 : 1;
    for (const auto& [role, slot] : element.slots()) {
        count += countNodes(*slot);
    }
    for (const auto& child : element.children()) {
        count += countNodes(*child);
    }
    for (const auto& attachment : element.attachments()) {
        count += countNodes(*attachment);
    }
    return count;
}

}  // namespace elvo::bench
