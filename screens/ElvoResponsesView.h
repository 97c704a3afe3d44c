#pragma once

#include <memory>
#include <vector>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The spoken-response row: a picker over a fixed list of modes. It edits the presented value of
// selectedElvoResponse; the view model writes it once it has synced. No undo.
struct ElvoResponsesView {
    using KXUseDeviceSpeakerForTTS = platform::services::KXUseDeviceSpeakerForTTS;

    // Prefer spoken (2), automatic (1), prefer silent (3): the row's own order, whatever the
    // view model's voiceFeedbackOptions hold.
    static const std::vector<KXUseDeviceSpeakerForTTS> responseOptions;

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
