/*
 * Sets out the calls an onboarding controller makes on its owner while a flow runs. Some calls
 * report an event or request a write and return nothing. Others ask a question, answered either by
 * return value or through a completion. Many pass the controller itself, so one delegate can serve
 * several flows and tell them apart.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/VoiceProfile.h"

namespace platform::services {

// A forward declaration is enough because the controller is only passed by reference here.
class AssistantOnboardingController;

// What the onboarding-flow controller asks of the pane while a flow runs: the questions it
// cannot answer itself and the writes the flow leads to. Called on the main thread.
class AssistantOnboardingDelegate {
  public:
    virtual ~AssistantOnboardingDelegate() = default;

    virtual void showInfoSheet(const std::string& withRTFResource, const std::string& in) = 0;
    // Runs for both outcomes, so check `successfully` before treating the flow as completed.
    virtual void controllerDidFinish(AssistantOnboardingController& controller,
                                     bool successfully) = 0;
    virtual void secondPartyHasNewTemplate() = 0;
    virtual void setLoadingSpinnerHidden(bool hidden) = 0;
    virtual void discardElvoEnrollment(AssistantOnboardingController& controller,
                                       const std::string& forProfileId,
                                       const std::string& forLanguageCode) = 0;
    // The audio arrives by reference; an implementation that uses the bytes after returning must
    // copy them first.
    virtual void addUtterance(AssistantOnboardingController& controller,
                              const std::vector<std::uint8_t>& audio,
                              const VoiceProfile& toProfile) = 0;
    virtual void markSATEnrollmentSuccess(AssistantOnboardingController& controller,
                                          const VoiceProfile& forVoiceProfile) = 0;
    virtual void setVoiceTriggerUserEnabled(AssistantOnboardingController& controller,
                                            bool enabled) = 0;
    // Both overloads are pure virtual, and a subclass that declares just one hides the other from
    // callers using the subclass type.
    virtual void setVoiceTriggerUserEnabled(AssistantOnboardingController& controller, bool enabled,
                                            std::int64_t deviceType) = 0;
    // Taking the completion by value lets an implementation store it and answer after this call
    // has returned.
    virtual void isElvoEnabled(AssistantOnboardingController& controller,
                               std::function<void(bool)> completion) = 0;
    virtual void getDataSharingOptInStatus(AssistantOnboardingController& controller,
                                           std::function<void(std::int64_t)> completion) = 0;
    virtual void setDataSharingOptInStatus(AssistantOnboardingController& controller,
                                           std::int64_t status) = 0;
    virtual void setElvoEnablementLanguageCodes(AssistantOnboardingController& controller,
                                                const std::vector<std::string>& codes) = 0;
    // Takes neither controller nor language, so one answer covers them all, unlike the
    // per-language question below.
    virtual bool getAllowRandomVoiceSelection() = 0;
    virtual bool getRequiresVoiceSelectionForLanguageCode(AssistantOnboardingController& controller,
                                                          const std::string& languageCode) = 0;
    // An empty result means there is no profile to hand over.
    virtual std::optional<VoiceProfile> getUserVoiceProfile(
        AssistantOnboardingController& controller, VoiceProfileProvider& withProvider) = 0;
    virtual void userEnabledNotificationSummarization(bool enabled) = 0;
    // Optional: a delegate that does not implement them ignores the calls.
    virtual void controllerWillBeginVoiceTraining(AssistantOnboardingController&) {}
    // Completing and skipping share this call, so the delegate cannot tell from it which one
    // happened.
    virtual void controllerDidCompleteOrSkipVoiceTraining(AssistantOnboardingController&) {}
    virtual void userEnabledBrevan(bool) {}
};

}  // namespace platform::services
