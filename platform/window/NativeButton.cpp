/*
 * Makes buttons under shared ownership and forwards a click only while the button is enabled and
 * visible.
 */
#include "platform/window/NativeButton.h"

namespace platform::window {

std::shared_ptr<NativeButton> NativeButton::make(std::string title) {
    return std::shared_ptr<NativeButton>(new NativeButton(std::move(title)));
}

void NativeButton::performClick() {
    if (send_ && enabled_ && !hidden_) {
        send_(*this);
    }
}

}  // namespace platform::window
