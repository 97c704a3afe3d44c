#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimKeyboard.h"
#include "platform/sim/SimLocale.h"
#include "platform/sim/SimPreferenceDomains.h"
#include "platform/sim/SimStateFile.h"

// Assistant services (preference store, coordinator, downloaders).
#include "platform/sim/SimAssistantCapabilities.h"
#include "platform/sim/SimAssistantLocalization.h"
#include "platform/sim/SimAssistantPreferences.h"
#include "platform/sim/SimAssistantSettings.h"
#include "platform/sim/SimAssistantSetupDialogs.h"
#include "platform/sim/SimAssistantUIPreferences.h"
#include "platform/sim/SimAssistantUserDefaults.h"
#include "platform/sim/SimClamshellStateNotifier.h"
#include "platform/sim/SimCoprocessorInterstitials.h"
#include "platform/sim/SimDeleteHistory.h"
#include "platform/sim/SimEventMonitors.h"
#include "platform/sim/SimFeatureModules.h"
#include "platform/sim/SimHelpViewer.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimSpeechVoiceManager.h"
#include "platform/sim/SimTriggerPhrasePreferences.h"
#include "platform/sim/SimUnderstandingAssets.h"
#include "platform/sim/SimVoiceAssets.h"
#include "platform/sim/SimVoiceCatalog.h"
#include "platform/sim/SimVoicePreview.h"
#include "platform/sim/SimVoiceTriggerDevices.h"
#include "platform/sim/SimVoiceTriggerPreferences.h"
#include "platform/sim/SimVoiceTriggerStrings.h"
#include "platform/sim/SimVoiceTriggerTraining.h"

// Preferences view model (remote displays, speech-synthesis preferences).
#include "platform/sim/SimRemoteDisplays.h"
#include "platform/sim/SimSpeechSynthesisPreferences.h"

// Intelligence facilities.
#include "platform/sim/SimAnalytics.h"
#include "platform/sim/SimAssetSets.h"
#include "platform/sim/SimAssistantNetwork.h"
#include "platform/sim/SimCloudFeatures.h"
#include "platform/sim/SimDeviceCapabilities.h"
#include "platform/sim/SimLanguageList.h"
#include "platform/sim/SimModelAvailability.h"
#include "platform/sim/SimModelDownloads.h"
#include "platform/sim/SimVoiceTriggerStyle.h"

// Assistant settings screens (the workspace).
#include "platform/sim/SimOnboardingKit.h"
#include "platform/sim/SimSafetyNotice.h"
#include "platform/sim/SimWorkspace.h"

// Intelligence views (onboarding flows, speaker recognition, tips, waitlists).
#include "platform/sim/SimEnablementFlowPolicy.h"
#include "platform/sim/SimFirstRunPreferences.h"
#include "platform/sim/SimModelWaitlist.h"
#include "platform/sim/SimNotificationOnboarding.h"
#include "platform/sim/SimOnboardingFlows.h"
#include "platform/sim/SimSpeakerRecognition.h"
#include "platform/sim/SimTips.h"

// Per-app suggestion settings (installed apps, search receivers).
#include "platform/sim/SimInstalledApps.h"
#include "platform/sim/SimSearchReceivers.h"

namespace platform::sim {

// The one simulated machine behind every platform service. It is built from a JSON device
// profile (resources/profiles/), installs its services into a platform, and behaves like a
// device: a write changes the shared state and posts the notification a real service would, on a
// later main-queue turn. Tests and the host program change the world through its accessors.
//
// A facility is a class Sim<Facility> built in build() from its own profile section and kept in
// one member, so every service that reads a value reads the same state; install() registers its
// service interfaces. A facility whose state outlives the process declares its lasting values in
// a SimStateFields (see STATE.md beside this file), and build() registers it with one persist()
// line; every change of such a value saves the state file. A change made outside the pane (another
// process, the user elsewhere) is an accessor here or on the facility that changes the state at
// once and posts what the real service would post with postLater().
// Each operation of a service interface begins with one recordServiceCall("Interface",
// "operation", arguments...) line for the device's journal.
class SimDevice : public std::enable_shared_from_this<SimDevice> {
  public:
    struct LoadResult {
        std::shared_ptr<SimDevice> device;
        std::string error;  // empty on success
    };

    // Reads a profile file. A missing, unparsable or ill-typed profile gives an error that names
    // the file, the field and what was expected. The device also carries the pane's string table
    // "Localizable" from resources/; a fault in it is an error too.
    static LoadResult loadFile(const std::filesystem::path& file);
    // Builds a device from JSON text; `name` names it in errors.
    static LoadResult fromJson(const std::string& text, const std::string& name);
    static LoadResult fromJson(const nlohmann::json& json, const std::string& name);

    static std::filesystem::path resourcesDirectory();
    static std::filesystem::path profilePath(const std::string& profileName);

    // Registers every simulated service with the platform.
    void install(Platform& platform);

    // Posts on the current platform's main queue, one turn later, as a cross-process service does.
    static void postLater(const std::shared_ptr<foundation::NotificationCenter>& center,
                          foundation::Notification notification);

    // The state file: attaching restores every lasting facility from the file when it exists (a
    // file that cannot be read or understood is an error, and is then never written over);
    // saving writes it atomically. Both return the error, or the empty text.
    [[nodiscard]] std::string attachStateFile(const std::filesystem::path& file);
    [[nodiscard]] std::string saveState();
    const std::shared_ptr<SimStateFile>& stateFile() const { return stateFile_; }

    // Another process writes a preference and synchronizes: the value changes at once, the state
    // file follows, and each announcement the writer posts reaches the distributed center on a
    // later main-queue turn. Returns the state file's error, or the empty text.
    std::string writePreferenceFromOutside(
        const std::string& domain, const std::string& key, std::optional<plist::Value> value,
        std::vector<foundation::Notification> announcements = {});

    const std::string& name() const { return name_; }
    const nlohmann::json& profile() const { return profile_; }

    // The journal of calls to the simulated services, off until a test or the host turns it on.
    ServiceJournal& journal() const { return *journal_; }

    const std::shared_ptr<foundation::LocalNotificationCenter>& localCenter() const {
        return localCenter_;
    }
    const std::shared_ptr<foundation::DistributedNotificationCenter>& distributedCenter() const {
        return distributedCenter_;
    }
    const std::shared_ptr<foundation::SystemNotifyCenter>& notifyCenter() const {
        return notifyCenter_;
    }
    const std::shared_ptr<SimPreferenceDomains>& preferenceDomains() const {
        return preferenceDomains_;
    }
    const std::shared_ptr<SimLocale>& locale() const { return locale_; }
    const std::shared_ptr<foundation::StringTable>& strings() const { return strings_; }

    // Keyboard and keyboard-shortcut capabilities.
    const std::shared_ptr<SimKeyboard>& keyboard() const { return keyboard_; }
    // Assistant services (preference store, coordinator, downloaders). Tests and the host program
    // change the world through these: every setter posts what the real service would.
    SimNotifier& notifier() const { return *notifier_; }
    SimVoiceCatalog& voiceCatalog() const { return *voiceCatalog_; }
    SimAssistantCapabilities& assistantCapabilities() const { return *assistantCapabilities_; }
    SimAssistantPreferences& assistantPreferences() const { return *assistantPreferences_; }
    SimAssistantLocalization& assistantLocalization() const { return *assistantLocalization_; }
    SimVoiceTriggerPreferences& voiceTriggerPreferences() const {
        return *voiceTriggerPreferences_;
    }
    SimTriggerPhrasePreferences& triggerPhrasePreferences() const {
        return *triggerPhrasePreferences_;
    }
    SimVoiceTriggerDevices& voiceTriggerDevices() const { return *voiceTriggerDevices_; }
    SimVoiceTriggerStrings& voiceTriggerStrings() const { return *voiceTriggerStrings_; }
    SimClamshellStateNotifier& clamshell() const { return *clamshell_; }
    SimAssistantUserDefaults& assistantUserDefaults() const { return *assistantUserDefaults_; }
    SimAssistantUIPreferences& assistantUIPreferences() const { return *assistantUIPreferences_; }
    SimAssistantSettings& assistantSettings() const { return *assistantSettings_; }
    SimSpeechVoiceManager& speechVoiceManager() const { return *speechVoiceManager_; }
    SimCoprocessorInterstitials& interstitials() const { return *interstitials_; }
    SimFeatureModules& featureModules() const { return *featureModules_; }
    SimVoiceAssets& voiceAssets() const { return *voiceAssets_; }
    // The pane's window-bound flows.
    SimEventMonitors& eventMonitors() const { return *eventMonitors_; }
    SimAssistantSetupDialogs& setupDialogs() const { return *setupDialogs_; }
    SimDeleteHistory& deleteHistory() const { return *deleteHistory_; }
    SimVoiceTriggerTraining& voiceTriggerTraining() const { return *voiceTriggerTraining_; }
    SimVoicePreview& voicePreview() const { return *voicePreview_; }
    SimHelpViewer& helpViewer() const { return *helpViewer_; }
    SimUnderstandingAssets& understandingAssets() const { return *understandingAssets_; }
    // Another process changes a configuration profile; `userInfo` is delivered as given.
    void postProfileChange(std::optional<plist::Dictionary> userInfo);

    // Preferences view model: remote displays come and go through remoteDisplays().
    SimRemoteDisplays& remoteDisplays() const { return *remoteDisplays_; }
    SimSpeechSynthesisPreferences& speechSynthesisPreferences() const {
        return *speechSynthesisPreferences_;
    }

    // Intelligence facilities.
    SimModelAvailability& modelAvailability() const { return *modelAvailability_; }
    SimCloudFeatures& cloudFeatures() const { return *cloudFeatures_; }
    SimAssistantNetwork& network() const { return *network_; }
    SimDeviceCapabilities& deviceCapabilities() const { return *deviceCapabilities_; }
    SimLanguageList& languageList() const { return *languageList_; }
    SimModelDownloads& modelDownloads() const { return *modelDownloads_; }
    SimAssetSets& assetSets() const { return *assetSets_; }
    SimAnalytics& analytics() const { return *analytics_; }
    SimVoiceTriggerStyle& voiceTriggerStyle() const { return *voiceTriggerStyle_; }

    // Assistant settings screens: the workspace's file icons.
    SimWorkspace& workspace() const { return *workspace_; }
    // The onboarding kit's privacy bundles and the privacy sheets on screen.
    SimOnboardingKit& onboardingKit() const { return *onboardingKit_; }
    // The address of the online-safety notice.
    SimSafetyNotice& safetyNotice() const { return *safetyNotice_; }

    // Intelligence views.
    SimOnboardingFlows& onboardingFlows() const { return *onboardingFlows_; }
    SimNotificationOnboarding& notificationOnboarding() const { return *notificationOnboarding_; }
    SimSpeakerRecognition& speakerRecognition() const { return *speakerRecognition_; }
    SimFirstRunPreferences& firstRunPreferences() const { return *firstRunPreferences_; }
    SimEnablementFlowPolicy& enablementFlowPolicy() const { return *enablementFlowPolicy_; }
    SimModelWaitlist& modelWaitlist() const { return *modelWaitlist_; }
    SimTips& tips() const { return *tips_; }

    // Per-app suggestion settings: the installed apps (locations, display names, icons) and the
    // search index's receivers.
    SimInstalledApps& installedApps() const { return *installedApps_; }
    SimSearchReceivers& searchReceivers() const { return *searchReceivers_; }
    // Another process writes a value of the suggestions domain (a block list, or anything else
    // under that key) and announces it as the suggestion settings' writers do: the distributed
    // center carries "com.ostrel.suggestions.settingsChanged" on a later main-queue turn. An
    // absent value removes the key. Returns the state file's error, or the empty text.
    std::string writeSuggestionSettingFromOutside(const std::string& key,
                                                  std::optional<plist::Value> value);

  private:
    SimDevice(std::string name, nlohmann::json profile);
    // Keeps a facility's lasting values in the state file.
    template <class Facility>
    void persist(const std::shared_ptr<Facility>& facility) {
        stateFile_->add(facility, facility->lastingState());
    }
    // Builds each facility from its part of the profile; errors land in `errors`.
    void build(const ProfileSection& root);
    // The pane's string table, read once per process.
    static const foundation::StringTable::LoadResult& bundledStrings();

    std::string name_;
    nlohmann::json profile_;
    std::shared_ptr<ServiceJournal> journal_ = std::make_shared<ServiceJournal>();
    std::shared_ptr<foundation::LocalNotificationCenter> localCenter_;
    std::shared_ptr<foundation::DistributedNotificationCenter> distributedCenter_;
    std::shared_ptr<foundation::SystemNotifyCenter> notifyCenter_;
    std::shared_ptr<SimPreferenceDomains> preferenceDomains_;
    std::shared_ptr<SimStateFile> stateFile_;
    std::shared_ptr<SimLocale> locale_;
    std::shared_ptr<foundation::StringTable> strings_;

    // Keyboard and keyboard-shortcut capabilities.
    std::shared_ptr<SimKeyboard> keyboard_;
    // Assistant services (preference store, coordinator, downloaders).
    void buildAssistantServices(const ProfileSection& root);
    void installAssistantServices(Platform& platform);
    std::shared_ptr<SimNotifier> notifier_;
    std::shared_ptr<SimVoiceCatalog> voiceCatalog_;
    std::shared_ptr<SimAssistantCapabilities> assistantCapabilities_;
    std::shared_ptr<SimAssistantPreferences> assistantPreferences_;
    std::shared_ptr<SimAssistantLocalization> assistantLocalization_;
    std::shared_ptr<SimVoiceTriggerPreferences> voiceTriggerPreferences_;
    std::shared_ptr<SimTriggerPhrasePreferences> triggerPhrasePreferences_;
    std::shared_ptr<SimVoiceTriggerDevices> voiceTriggerDevices_;
    std::shared_ptr<SimVoiceTriggerStrings> voiceTriggerStrings_;
    std::shared_ptr<SimClamshellStateNotifier> clamshell_;
    std::shared_ptr<SimAssistantUserDefaults> assistantUserDefaults_;
    std::shared_ptr<SimAssistantUIPreferences> assistantUIPreferences_;
    std::shared_ptr<SimAssistantSettings> assistantSettings_;
    std::shared_ptr<SimSpeechVoiceManager> speechVoiceManager_;
    std::shared_ptr<SimCoprocessorInterstitials> interstitials_;
    std::shared_ptr<SimFeatureModules> featureModules_;
    std::shared_ptr<SimVoiceAssets> voiceAssets_;
    std::shared_ptr<SimEventMonitors> eventMonitors_;
    std::shared_ptr<SimAssistantSetupDialogs> setupDialogs_;
    std::shared_ptr<SimDeleteHistory> deleteHistory_;
    std::shared_ptr<SimVoiceTriggerTraining> voiceTriggerTraining_;
    std::shared_ptr<SimVoicePreview> voicePreview_;
    std::shared_ptr<SimHelpViewer> helpViewer_;
    std::shared_ptr<SimUnderstandingAssets> understandingAssets_;

    // Preferences view model.
    void buildViewModelServices(const ProfileSection& root);
    void installViewModelServices(Platform& platform);
    std::shared_ptr<SimRemoteDisplays> remoteDisplays_;
    std::shared_ptr<SimSpeechSynthesisPreferences> speechSynthesisPreferences_;

    // Intelligence facilities.
    void buildIntelligence(const ProfileSection& root);
    void installIntelligence(Platform& platform);
    std::shared_ptr<SimModelAvailability> modelAvailability_;
    std::shared_ptr<SimCloudFeatures> cloudFeatures_;
    std::shared_ptr<SimAssistantNetwork> network_;
    std::shared_ptr<SimDeviceCapabilities> deviceCapabilities_;
    std::shared_ptr<SimLanguageList> languageList_;
    std::shared_ptr<SimModelDownloads> modelDownloads_;
    std::shared_ptr<SimAssetSets> assetSets_;
    std::shared_ptr<SimAnalytics> analytics_;
    std::shared_ptr<SimVoiceTriggerStyle> voiceTriggerStyle_;

    // Assistant settings screens.
    void buildScreenServices(const ProfileSection& root);
    void installScreenServices(Platform& platform);
    std::shared_ptr<SimWorkspace> workspace_;
    std::shared_ptr<SimOnboardingKit> onboardingKit_;
    std::shared_ptr<SimSafetyNotice> safetyNotice_;

    // Intelligence views.
    void buildIntelligenceViews(const ProfileSection& root);
    void installIntelligenceViews(Platform& platform);
    std::shared_ptr<SimOnboardingFlows> onboardingFlows_;
    std::shared_ptr<SimNotificationOnboarding> notificationOnboarding_;
    std::shared_ptr<SimSpeakerRecognition> speakerRecognition_;
    std::shared_ptr<SimFirstRunPreferences> firstRunPreferences_;
    std::shared_ptr<SimEnablementFlowPolicy> enablementFlowPolicy_;
    std::shared_ptr<SimModelWaitlist> modelWaitlist_;
    std::shared_ptr<SimTips> tips_;

    // Per-app suggestion settings.
    void buildSuggestionServices(const ProfileSection& root);
    void installSuggestionServices(Platform& platform);
    std::shared_ptr<SimInstalledApps> installedApps_;
    std::shared_ptr<SimSearchReceivers> searchReceivers_;
};

}  // namespace platform::sim
