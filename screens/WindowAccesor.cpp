#include "screens/WindowAccesor.h"

#include "platform/Platform.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;
using platform::window::NativeView;

platform::ui::Node WindowAccesor::body() const {
    return ui::NativeHost(ui::NativeHostSpec<NativeView>{
        .name = "WindowAccesor",
        .make =
            [window = window](const ui::NativeContext&) {
                // No size of its own: it sits behind its row without changing the layout.
                auto view = NativeView::make();
                platform::mainQueue().async([view, window] { window.set(view->window()); });
                return view;
            },
    });
}

}  // namespace elvo
