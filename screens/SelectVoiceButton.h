#pragma once

#include <memory>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Node.h"

namespace elvo {

// The voice row's button: it raises showVoiceSheet, and presents the voice sheet while that
// flag is true, whoever raised it (a deep link, a first-time language). Disabled while the
// assistant is off.
struct SelectVoiceButton {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;
};

}  // namespace elvo
