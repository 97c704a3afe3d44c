/*
 * Presents the combined privacy sheet as a side effect of creating an otherwise empty native view.
 * The outer view only squeezes that host to zero size, and the binding passes through both to the
 * presenter.
 */
#include "screens/ElvoAndPrivacySheetView.h"

#include "platform/ui/CurrentWindow.h"
#include "platform/ui/Views.h"
#include "screens/PrivacySheetPresentation.h"

namespace elvo {

namespace ui = platform::ui;
using platform::services::PrivacyPresenter;
using platform::window::NativeView;
using platform::window::NativeWindow;

const std::vector<std::string> ElvoAndPrivacySheetViewInner::privacyIdentifiers = {
    "com.ostrel.onboarding.elvo", "com.ostrel.onboarding.elvosuggestions"};

platform::ui::Node ElvoAndPrivacySheetView::body() const {
    // The host must be in the tree for its view to be made, yet has nothing to draw, so both
    // maximum sizes are 0.
    return ui::Node(ElvoAndPrivacySheetViewInner{present})
        .frame(ui::Frame{.maxWidth = 0, .maxHeight = 0, .alignment = ui::Alignment::center});
}

platform::ui::Node ElvoAndPrivacySheetViewInner::body() const {
    return ui::NativeHost(ui::NativeHostSpec<NativeView>{
        .name = "ElvoAndPrivacySheetViewInner",
        .make =
            [present = present](const ui::NativeContext& context) {
                // The native view does not exist yet at this point, so the window comes from the
                // environment's action and not from the view.
                ui::currentWindowAction(context.environment())(
                    [present](const std::shared_ptr<NativeWindow>& window) {
                        presentPrivacySheet(PrivacyPresenter::unifiedAbout(privacyIdentifiers),
                                            window, present);
                    });
                return NativeView::make();
            },
    });
}

}  // namespace elvo
