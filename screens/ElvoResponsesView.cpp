/*
 * Builds the response picker from the fixed option list and the presented response, and falls back
 * to an empty stack that still observes the model until both values it needs are there.
 */
#include "screens/ElvoResponsesView.h"

#include "core/KXUseDeviceSpeakerForTTSDescription.h"
#include "platform/ui/Views.h"
#include "screens/PresentedValueBinding.h"

namespace elvo {

namespace ui = platform::ui;
using Mode = platform::services::KXUseDeviceSpeakerForTTS;

const std::vector<Mode> ElvoResponsesView::responseOptions = {
    Mode::preferSpokenResponses, Mode::automatic, Mode::preferSilentResponses};

platform::ui::Node ElvoResponsesView::body() const {
    const auto& model = preferencesViewModel;
    auto enabled = model->elvoUserEnabled.get();
    auto response = ui::unwrap(ui::bind(model, &PreferencesViewModel::selectedElvoResponse));
    // This tests whether the pairs are present, not whether the assistant is on. An assistant that
    // is committed off still shows the row, with the picker disabled.
    if (!enabled || !response) {
        return ui::VStack({}, ui::HorizontalAlignment::leading).observing(model);
    }
    std::vector<ui::Node> options;
    for (auto mode : responseOptions) {
        // The tag must have the type of the selection, since the picker matches its rows to the
        // presented mode by tag.
        options.push_back(ui::Text::localized(description(mode)).tag(mode));
    }
    return ui::VStack({ui::HStack{
                          ui::Picker(ui::Text::localized("VOICE_FEEDBACK_TITLE"),
                                     userPresentedValue(*response), std::move(options))
                              .disabled(!enabled->committedValue())
                              .accessibilityIdentifier("elvo-response-picker"),
                      }},
                      ui::HorizontalAlignment::leading)
        .observing(model);
}

}  // namespace elvo
