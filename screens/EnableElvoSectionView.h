#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The first row of the assistant section: the assistant's switch, with the window accessor
// behind it reporting the pane's window to the coordinator. Without a coordinator the row shows
// nothing at all.
struct EnableElvoSectionView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
