#pragma once

#include "platform/ui/Node.h"

namespace elvo {

// The icon of the pane's alerts: the large icon of the new assistant experience while the
// intelligence feature is on, the pane's own icon otherwise.
platform::ui::Node dialogIcon(bool bvEnabled);

}  // namespace elvo
