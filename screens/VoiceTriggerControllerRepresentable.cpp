#include "core/VoiceTriggerControllerRepresentable.h"

#include "platform/ui/NativeHost.h"
#include "platform/ui/Views.h"

namespace elvo {

using platform::services::VoiceTriggerTrainingController;

platform::ui::Node VoiceTriggerControllerRepresentable::body() const {
    return platform::ui::NativeHost(platform::ui::NativeHostSpec<VoiceTriggerTrainingController>{
        .name = "VoiceTriggerControllerRepresentable",
        // The controller the coordinator made; the host makes none of its own.
        .make = [controller =
                     viewController](const platform::ui::NativeContext&) { return controller; },
    });
}

}  // namespace elvo
