#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Platform.h"
#include "platform/foundation/Uuid.h"
#include "platform/window/NativeViewController.h"

namespace platform::services {

// The trigger-phrase training screen of the assistant interface library: a native view
// controller that, once run, records the user's voice and ends with whether training succeeded
// (on the main thread).
class VoiceTriggerTrainingController : public window::NativeViewController {
  public:
    virtual bool qzeEnabled() const = 0;
    virtual void setQzeEnabled(bool enabled) = 0;
    virtual void offerActionButtonsAtBottom() = 0;
    // Trains for the device, or for the connected remote displays with these identifiers.
    virtual void setTraining(bool forRemoteDisplay, std::vector<foundation::Uuid> deviceIDs) = 0;
    virtual void run(std::function<void(bool succeeded)> completion) = 0;

    // A new controller, or nothing when none can be made.
    static std::shared_ptr<VoiceTriggerTrainingController> make();
};

// Makes training controllers.
class VoiceTriggerTraining {
  public:
    virtual ~VoiceTriggerTraining() = default;
    virtual std::shared_ptr<VoiceTriggerTrainingController> makeController() = 0;
};

inline std::shared_ptr<VoiceTriggerTrainingController> VoiceTriggerTrainingController::make() {
    return platform::service<VoiceTriggerTraining>()->makeController();
}

}  // namespace platform::services
