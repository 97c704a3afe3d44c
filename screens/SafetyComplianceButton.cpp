/*
 * Offers a button that opens the online safety notice in a sheet. A single flag on the view model
 * carries the state: the button sets it, the sheet is bound to it, and the sheet's confirmation
 * button clears it.
 */
#include "screens/SafetyComplianceButton.h"

#include "platform/host/PaneSheetBehavior.h"
#include "platform/services/SafetyNoticeSettings.h"
#include "platform/ui/Views.h"
#include "screens/WebView.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;

platform::ui::Node SafetyComplianceButton::body() const {
    const auto& model = preferencesViewModel;
    // The sheet's content is built by a closure that may run long after this call, so it holds a
    // copy of the view, which shares ownership of the model.
    auto view = *this;
    return ui::Button(ui::Text::localized("SAFETY_COMPLIANCE_OPEN_BUTTON"),
                      [model] { model->showSafetyCompliance.set(true); })
        .sheet(ui::bind(model, &PreferencesViewModel::showSafetyCompliance),
               [view] { return view.sheetContent(); })
        .apply(host::paneSheetBehavior(host::PaneSheetBehavior::formInNavigationSplitView))
        .observing(model);
}

platform::ui::Node SafetyComplianceButton::sheetContent() const {
    const auto& model = preferencesViewModel;
    return ui::Node(
               WebView{
                   platform::services::SafetyNoticeSettings::shared()->onlineSafetyNoticeAddress()})
        .toolbar({ui::ToolbarItem{
            ui::ToolbarPlacement::confirmationAction,
            ui::Button(ui::Text::localized("ELVOSUGGESTIONS_DEFAULT_BUTTON"), [model] {
                model->showSafetyCompliance.set(false);
            }).keyboardShortcut(ui::KeyboardShortcut::defaultAction)}});
}

}  // namespace elvo
