/*
 * Hosts a native button whose clicks go to a coordinator, which forwards them to the stored
 * action.
 */
#include "screens/HelpButtonView.h"

#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;
using platform::window::NativeButton;

// Calling an empty std::function throws, so the action is tested first.
void HelpButtonView::Coordinator::performAction(NativeButton&) {
    if (button.onClick) {
        button.onClick();
    }
}

platform::ui::Node HelpButtonView::body() const {
    return ui::NativeHost(ui::NativeHostSpec<NativeButton, Coordinator>{
        .name = "HelpButtonView",
        .make =
            [](const ui::NativeContext& context) {
                auto button = NativeButton::make();
                // The target is the coordinator and not this view, which is a short-lived value;
                // the coordinator holds a copy made from *this below, and the action with it.
                button->setTarget(context.coordinator<Coordinator>(), &Coordinator::performAction);
                button->setBordered(true);
                button->setButtonType(platform::window::ButtonType::momentaryPushIn);
                button->setBezelStyle(platform::window::BezelStyle::helpButton);
                return button;
            },
        .makeCoordinator = [view = *this] { return std::make_shared<Coordinator>(view); },
    });
}

}  // namespace elvo
