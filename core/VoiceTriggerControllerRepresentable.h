#pragma once

#include <memory>

#include "platform/services/VoiceTriggerTrainingController.h"
#include "platform/ui/Node.h"

namespace elvo {

// The platform's training controller wrapped for the training sheet. The coordinator makes and
// publishes it; as a view it hosts that very controller (its body is the screens' part,
// screens/VoiceTriggerControllerRepresentable.cpp).
struct VoiceTriggerControllerRepresentable {
    // False when the coordinator makes it; the host does not consult it.
    bool appeared = false;
    std::shared_ptr<platform::services::VoiceTriggerTrainingController> viewController;

    // A native view-controller host whose native object is `viewController` itself: made once
    // per place in the tree, never updated or replaced.
    platform::ui::Node body() const;

    bool operator==(const VoiceTriggerControllerRepresentable&) const = default;
};

}  // namespace elvo
