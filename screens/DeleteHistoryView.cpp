/*
 * Lays out the history row and attaches its outcome alert, whose visibility and wording both come
 * from the observed view model.
 */
#include "screens/DeleteHistoryView.h"

#include "platform/ui/Views.h"
#include "screens/BVEnabled.h"
#include "screens/DialogIcon.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node DeleteHistoryView::body() const {
    const auto& model = preferencesViewModel;
    // Read once per render so that the alert's message and its information text cannot disagree
    // about the outcome.
    const bool succeeded = model->elvoDeleteHistoryConfirmationSucceeded.get();
    // The button only asks the view model to confirm; nothing is deleted here. The alert's own
    // button has an empty action, as closing is left to the bound flag.
    return ui::HStack{
        ui::Label(ui::Text::localized("DELETE_HISTORY_LABEL")),
        ui::Spacer(),
        ui::Button(ui::Text::localized("DELETE_HISTORY_BUTTON"),
                   [model] { model->showDeleteHistoryConfirmation(); }),
    }
        .alert(ui::bind(model, &PreferencesViewModel::showElvoDeleteHistoryResponseAlert),
               ui::Text::localized(succeeded ? "DELETE_HISTORY_RESPONSE_MESSAGE_SUCCESS"
                                             : "DELETE_HISTORY_RESPONSE_MESSAGE_ERROR"),
               ui::VStack{ui::Button(
                   ui::Text::localized("DELETE_HISTORY_RESPONSE_DEFAULT_BUTTON"), [] {},
                   ui::ButtonRole::cancel)},
               ui::Text::localized(succeeded ? "DELETE_HISTORY_RESPONSE_INFORMATION_SUCCESS"
                                             : "DELETE_HISTORY_RESPONSE_INFORMATION_ERROR"))
        .dialogIcon(dialogIcon(bvEnabled(bvAvailabilityProvider)))
        .observing(model);
}

}  // namespace elvo
