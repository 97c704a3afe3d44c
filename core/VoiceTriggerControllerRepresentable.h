#pragma once

#include <memory>

#include "platform/services/VoiceTriggerTrainingController.h"

namespace elvo {

// The platform's training controller wrapped for the training sheet, which hosts it as a native
// view controller (screens/VoiceTriggerControllerHost.h).
struct VoiceTriggerControllerRepresentable {
    // False when the coordinator makes it; the host does not consult it.
    bool appeared = false;
    std::shared_ptr<platform::services::VoiceTriggerTrainingController> viewController;

    bool operator==(const VoiceTriggerControllerRepresentable&) const = default;
};

}  // namespace elvo
