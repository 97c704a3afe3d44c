/*
 * Creates the simulated services behind the intelligence views and registers them with a Platform.
 * The build step fills SimDevice's shared pointers from sections of the profile root, and the
 * install step hands those same objects out under their service interfaces. Build must therefore
 * run before install, which passes on the pointers as they stand at that moment.
 */
#include "platform/sim/SimDevice.h"

namespace platform::sim {

// Intelligence views: the onboarding flows and what they write (first-run preferences, speaker
// recognition, notification summaries, the enablement policy), the tips framework and the model
// waitlists.
void SimDevice::buildIntelligenceViews(const ProfileSection& root) {
    onboardingFlows_ = std::make_shared<SimOnboardingFlows>(root.section("assistantOnboarding"));
    notificationOnboarding_ =
        std::make_shared<SimNotificationOnboarding>(root.section("notificationOnboarding"));
    // Takes voiceTriggerPreferences_, which is not created here and so must be set before this
    // step.
    speakerRecognition_ = std::make_shared<SimSpeakerRecognition>(voiceTriggerPreferences_);
    firstRunPreferences_ = std::make_shared<SimFirstRunPreferences>();
    persist(firstRunPreferences_);
    enablementFlowPolicy_ =
        std::make_shared<SimEnablementFlowPolicy>(root.section("enablementFlow"));
    modelWaitlist_ = std::make_shared<SimModelWaitlist>(root.section("modelWaitlist"));
    tips_ = std::make_shared<SimTips>(root.section("tips"));
}

void SimDevice::installIntelligenceViews(Platform& platform) {
    platform.provide<services::AssistantOnboardingFlows>(onboardingFlows_);
    platform.provide<services::NotificationOnboardingService>(notificationOnboarding_);
    // One object is provided under both interfaces, so manager and trainer work on the same state.
    platform.provide<services::VoiceProfileManager>(speakerRecognition_);
    platform.provide<services::VoiceProfileTrainer>(speakerRecognition_);
    platform.provide<services::FirstRunPreferences>(firstRunPreferences_);
    platform.provide<services::EnablementFlowPolicy>(enablementFlowPolicy_);
    platform.provide<services::ModelWaitlistService>(modelWaitlist_);
    platform.provide<services::TipsFramework>(tips_);
    platform.provide<services::TypeIdentifierRegistry>(workspace_);
}

}  // namespace platform::sim
