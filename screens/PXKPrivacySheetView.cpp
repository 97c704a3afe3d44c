/*
 * Presents a privacy splash as a side effect of placing a view. The outer view wraps a native host
 * in a zero-size frame; making the host's native view requests the current window, and the window,
 * a splash presenter and the caller's flag then go to the shared presentation helper.
 */
#include "screens/PXKPrivacySheetView.h"

#include "platform/services/PrivacyPresenter.h"
#include "platform/ui/CurrentWindow.h"
#include "platform/ui/Views.h"
#include "screens/PrivacySheetPresentation.h"

namespace elvo {

namespace ui = platform::ui;
using platform::window::NativeView;
using platform::window::NativeWindow;

platform::ui::Node PXKPrivacySheetView::body() const {
    return ui::Node(PXKPrivacySheetTKView{present, identifier})
        .frame(ui::Frame{.maxWidth = 0, .maxHeight = 0, .alignment = ui::Alignment::center});
}

platform::ui::Node PXKPrivacySheetTKView::body() const {
    return ui::NativeHost(ui::NativeHostSpec<NativeView>{
        .name = "PXKPrivacySheetTKView",
        .make =
            [host = *this](const ui::NativeContext& context) {
                // The window is delivered to a callback, so the closure keeps its own copy of the
                // identifier and binding.
                ui::currentWindowAction(context.environment())(
                    [host](const std::shared_ptr<NativeWindow>& window) {
                        host.presentPrivacySplash(window);
                    });
                return NativeView::make();
            },
    });
}

void PXKPrivacySheetTKView::presentPrivacySplash(
    const std::shared_ptr<NativeWindow>& window) const {
    presentPrivacySheet(platform::services::PrivacyPresenter::splash(identifier), window, present);
}

}  // namespace elvo
