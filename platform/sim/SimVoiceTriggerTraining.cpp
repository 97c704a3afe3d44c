/*
 * Makes training controllers and keeps each one, so a test can later find and finish the run its
 * user started.
 */
#include "platform/sim/SimVoiceTriggerTraining.h"

#include <utility>
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

std::shared_ptr<services::VoiceTriggerTrainingController>
SimVoiceTriggerTraining::makeController() {
    recordServiceCall("VoiceTriggerTraining", "makeController");
    // Reading the flag also clears it, so one request fails one creation; a failed creation adds
    // nothing to the list.
    if (std::exchange(failNext_, false)) {
        return nullptr;
    }
    auto controller = std::make_shared<Controller>();
    controllers_.push_back(controller);
    return controller;
}

}  // namespace platform::sim
