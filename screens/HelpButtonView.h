#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Node.h"
#include "platform/window/NativeButton.h"

namespace elvo {

// A native help button (the round question-mark button) that runs an action when clicked.
// The button is made once; updates do nothing, so an action given later to the same button is
// not taken up.
struct HelpButtonView {
    class Coordinator;

    // None when not given: a click then does nothing.
    std::function<void()> onClick = {};

    platform::ui::Node body() const;
};

// The button's target: it keeps the view it was made from.
class HelpButtonView::Coordinator {
  public:
    explicit Coordinator(HelpButtonView button) : button(std::move(button)) {}

    void performAction(platform::window::NativeButton& sender);

    HelpButtonView button;
};

}  // namespace elvo
