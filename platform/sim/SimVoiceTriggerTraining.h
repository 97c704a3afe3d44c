/*
 * Defines training controllers that store what they are told and leave the end of a run to the
 * caller of finishRun(). The service creates them and shares ownership with whoever asked, so a
 * controller stays reachable through controllers() after its user lets go. A run passes from
 * run(), which stores the completion, to finishRun(), which takes it out and calls it.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/VoiceTriggerTrainingController.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The training controllers. A run waits until a test (or the host program) ends it with
// finishRun(); one never finished never completes. Fault: the next controller cannot be made.
// Main thread only.
class SimVoiceTriggerTraining : public services::VoiceTriggerTraining {
  public:
    class Controller : public services::VoiceTriggerTrainingController {
      public:
        bool qzeEnabled() const override {
            recordServiceCall("VoiceTriggerTrainingController", "qzeEnabled");
            return qzeEnabled_;
        }
        void setQzeEnabled(bool enabled) override {
            recordServiceCall("VoiceTriggerTrainingController", "setQzeEnabled", enabled);
            qzeEnabled_ = enabled;
        }
        void offerActionButtonsAtBottom() override {
            recordServiceCall("VoiceTriggerTrainingController", "offerActionButtonsAtBottom");
            // Nothing sets this back, so it tells whether the offer was ever made on this
            // controller.
            actionButtonsAtBottom_ = true;
        }
        void setTraining(bool forRemoteDisplay, std::vector<foundation::Uuid> deviceIDs) override {
            recordServiceCall("VoiceTriggerTrainingController", "setTraining", forRemoteDisplay,
                              deviceIDs);
            forRemoteDisplay_ = forRemoteDisplay;
            deviceIDs_ = std::move(deviceIDs);
        }
        void run(std::function<void(bool)> completion) override {
            recordServiceCall("VoiceTriggerTrainingController", "run");
            // Counts starts, not finishes. Starting again before finishRun() replaces the stored
            // completion, so the earlier one is not called.
            ++runs_;
            completion_ = std::move(completion);
        }

        bool actionButtonsAtBottom() const { return actionButtonsAtBottom_; }
        bool forRemoteDisplay() const { return forRemoteDisplay_; }
        const std::vector<foundation::Uuid>& deviceIDs() const { return deviceIDs_; }
        int runs() const { return runs_; }
        // The stored completion is the only sign of a running run; one started with an empty
        // function counts in runs() but is not running.
        bool isRunning() const { return static_cast<bool>(completion_); }
        // Ends the run; false when none runs.
        bool finishRun(bool succeeded) {
            // The completion is taken out before it is called, so it may start another run from
            // inside without that run being wiped afterwards. The explicit reset is needed because
            // a moved-from std::function has an unspecified value. A second finishRun() in a row
            // finds nothing and returns false.
            auto completion = std::move(completion_);
            completion_ = nullptr;
            if (!completion) {
                return false;
            }
            completion(succeeded);
            return true;
        }

      private:
        bool qzeEnabled_ = false;
        bool actionButtonsAtBottom_ = false;
        bool forRemoteDisplay_ = false;
        std::vector<foundation::Uuid> deviceIDs_;
        int runs_ = 0;
        std::function<void(bool)> completion_;
    };

    std::shared_ptr<services::VoiceTriggerTrainingController> makeController() override;

    // A flag rather than a counter: calling this twice before a creation still fails just one.
    void failNextCreation() { failNext_ = true; }
    // Every controller made, in order.
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }

  private:
    std::vector<std::shared_ptr<Controller>> controllers_;
    bool failNext_ = false;
};

}  // namespace platform::sim
