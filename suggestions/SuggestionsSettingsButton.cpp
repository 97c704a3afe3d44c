/*
 * Renders a button whose action only sets showSuggestionsSheet on the shared view model; the sheet
 * is bound to that flag and follows it.
 */
#include "suggestions/SuggestionsSettingsButton.h"

#include "platform/host/PaneSheetBehavior.h"
#include "platform/ui/Views.h"
#include "suggestions/SuggestionsSettingsView.h"

namespace elvo {

namespace host = platform::host;
namespace ui = platform::ui;

platform::ui::Node SuggestionsSettingsButton::body() const {
    // The closures below capture this local copy, not the struct, so they keep the view model
    // alive after body returns.
    auto model = preferencesViewModel;
    return ui::Button(ui::Text::localized("ELVOSUGGESTIONS_OPEN_BUTTON"),
                      [model] { model->showSuggestionsSheet.set(true); })
        .sheet(
            ui::bind(model, &PreferencesViewModel::showSuggestionsSheet),
            [model] { return ui::Node(SuggestionsSettingsView{model}); },
            [model] { model->suggestionsSheetSelectedApp.set(std::nullopt); })
        .apply(host::paneSheetBehavior(host::PaneSheetBehavior::formInNavigationSplitView))
        .observing(model);
}

}  // namespace elvo
