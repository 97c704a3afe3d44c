/*
 * Maps the restriction reason to a text key and renders that text as a secondary footnote.
 */
#include "screens/ElvoUseRestrictedView.h"

#include "core/Log.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

std::optional<std::string> ElvoUseRestrictedView::messageKey() const {
    switch (restrictedReason) {
        case 0:
            return std::nullopt;
        case 2:
            return "ELVO_USE_RESTRICTED_MDM_MESSAGE";
        case 3:
            return "ELVO_USE_RESTRICTED_PARENTAL_CONTROLS_MESSAGE";
        // Reason 1 and values this code does not know land here, so a new reason still gets a
        // notice without a change to the switch.
        default:
            return "ELVO_USE_RESTRICTED_MESSAGE";
    }
}

platform::ui::Node ElvoUseRestrictedView::body() const {
    auto key = messageKey();
    if (!key) {
        // Building the notice without a reason points to a caller that skipped its check, so it is
        // logged before nothing is shown.
        Log::info({}, "body", "Invalid restriction reason: " + std::to_string(restrictedReason));
        return ui::Empty();
    }
    return ui::Text::localized(*key)
        .foregroundStyle(ui::Color::secondary())
        .font(ui::Font::subheadline());
}

}  // namespace elvo
