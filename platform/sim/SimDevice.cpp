/*
 * Turns a JSON device profile into a set of simulated services and registers them with a platform.
 * Loading narrows from file to text to parsed JSON; then the facilities are built in dependency
 * order while one error collector gathers their faults, and a device is returned only if none was
 * recorded and the string table loaded. Installing is a separate, later step that hands the same
 * shared objects to the platform under their service interfaces. Preference writes from outside
 * change the shared state and save it first, and their notifications follow on a later main-queue
 * turn.
 */
#include "platform/sim/SimDevice.h"

#include "platform/foundation/FileIO.h"
#include "platform/foundation/LocaleProvider.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/services/SuggestionsDomain.h"

namespace platform::sim {

SimDevice::SimDevice(std::string name, nlohmann::json profile)
    : name_(std::move(name)), profile_(std::move(profile)) {}

// The location is fixed when the program is built, not searched for at run time.
std::filesystem::path SimDevice::resourcesDirectory() {
    return ELVO_RESOURCES_DIR;
}

std::filesystem::path SimDevice::profilePath(const std::string& profileName) {
    return resourcesDirectory() / "profiles" / (profileName + ".json");
}

// The full path becomes the profile's name, so errors found later in parsing or building still
// point to the file.
SimDevice::LoadResult SimDevice::loadFile(const std::filesystem::path& file) {
    foundation::FileContents read = foundation::readFile(file);
    if (!read.contents) {
        return {nullptr, "profile '" + file.string() + "': cannot be read: " + read.error};
    }
    return fromJson(*read.contents, file.string());
}

SimDevice::LoadResult SimDevice::fromJson(const std::string& text, const std::string& name) {
    std::string error;
    auto json = parseJson(text, error);
    if (!json) {
        return {nullptr, "profile '" + name + "': " + error};
    }
    return fromJson(*json, name);
}

// Both other ways of loading end here. Valid JSON is not enough: a top-level array such as []
// parses but is refused, because the sections are looked up by key.
SimDevice::LoadResult SimDevice::fromJson(const nlohmann::json& json, const std::string& name) {
    if (!json.is_object()) {
        return {nullptr, "profile '" + name + "': expected an object at the top"};
    }
    // The constructor is private, so make_shared cannot be used. A shared pointer must own the
    // device before build runs, because the build steps call weak_from_this, which gives an empty
    // pointer on an object nobody shares yet.
    std::shared_ptr<SimDevice> device(new SimDevice(name, json));
    auto errors = std::make_shared<ProfileErrors>(name);
    // The section points into the device's own copy of the profile, so it does not depend on how
    // long the caller keeps its JSON.
    device->build(ProfileSection(&device->profile_, "", errors));
    // build returns nothing, so the collector is the only sign of a fault. Returning here drops
    // the sole lasting owner, and the partly usable device goes with it.
    if (errors->failed()) {
        return {nullptr, errors->message()};
    }
    // Checked after the profile, so when both are faulty the profile's errors are the ones
    // reported.
    const auto& strings = bundledStrings();
    if (!strings.table) {
        return {nullptr, strings.error};
    }
    // strings_ is null throughout build, so a facility cannot be given the string table in its
    // constructor.
    device->strings_ = strings.table;
    return {device, ""};
}

// The static is filled on the first call and kept for the life of the process. A failed load is
// kept too, so correcting the file takes effect only after a restart.
const foundation::StringTable::LoadResult& SimDevice::bundledStrings() {
    static const foundation::StringTable::LoadResult strings =
        foundation::StringTable::loadFile(resourcesDirectory() / "Localizable.strings");
    return strings;
}

void SimDevice::build(const ProfileSection& root) {
    // The centers and the state file come first because facilities receive these pointers by value
    // in their constructors; one built earlier would be handed null and would not see the later
    // assignment.
    localCenter_ = std::make_shared<foundation::LocalNotificationCenter>();
    distributedCenter_ = std::make_shared<foundation::DistributedNotificationCenter>();
    notifyCenter_ = std::make_shared<foundation::SystemNotifyCenter>();
    stateFile_ = std::make_shared<SimStateFile>();
    preferenceDomains_ = std::make_shared<SimPreferenceDomains>(root, stateFile_);
    // Registered directly instead of through persist, because the domains are passed to the state
    // file whole and not as a facility with lastingState().
    stateFile_->add(preferenceDomains_);
    locale_ = std::make_shared<SimLocale>(root, localCenter_);

    // Keyboard and keyboard-shortcut capabilities.
    keyboard_ = std::make_shared<SimKeyboard>(root.section("keyboard"));

    // Assistant services (preference store, coordinator, downloaders).
    buildAssistantServices(root);

    // Preferences view model.
    buildViewModelServices(root);

    // Intelligence facilities.
    buildIntelligence(root);

    // Per-app suggestion settings (before the workspace, which shows their icons).
    buildSuggestionServices(root);

    // Assistant settings screens.
    buildScreenServices(root);

    // Intelligence views.
    buildIntelligenceViews(root);
}

// Call it only on a device that loaded successfully, since it passes on members filled during
// loading. The platform gets the same objects the accessors expose, so a change made through an
// accessor is what the service's clients read next.
void SimDevice::install(Platform& platform) {
    platform.provide<ServiceJournal>(journal_);
    platform.provide<foundation::LocalNotificationCenter>(localCenter_);
    platform.provide<foundation::DistributedNotificationCenter>(distributedCenter_);
    platform.provide<foundation::SystemNotifyCenter>(notifyCenter_);
    platform.provide<foundation::PreferenceDomains>(preferenceDomains_);
    platform.provide<foundation::LocaleProvider>(locale_);
    platform.provide<foundation::StringTable>(strings_);

    // Keyboard and keyboard-shortcut capabilities.
    platform.provide<keyboard::KeyboardCapabilities>(keyboard_);

    // Assistant services (preference store, coordinator, downloaders).
    installAssistantServices(platform);

    // Preferences view model.
    installViewModelServices(platform);

    // Intelligence facilities.
    installIntelligence(platform);

    // Assistant settings screens.
    installScreenServices(platform);

    // Intelligence views.
    installIntelligenceViews(platform);

    // Per-app suggestion settings.
    installSuggestionServices(platform);
}

void SimDevice::postLater(const std::shared_ptr<foundation::NotificationCenter>& center,
                          foundation::Notification notification) {
    // Copied out before the next statement moves the notification into the closure, which would
    // leave its name unusable for the label.
    std::string label = "post " + notification.name;
    // The queue is that of the platform current at the time of the call. The closure shares
    // ownership of the center, so the center lasts until the post has run.
    Platform::current().mainQueue().async(
        [center, notification = std::move(notification)] { center->post(notification); }, label);
}

std::string SimDevice::attachStateFile(const std::filesystem::path& file) {
    return stateFile_->attach(file);
}

std::string SimDevice::saveState() {
    return stateFile_->save();
}

std::string SimDevice::writePreferenceFromOutside(
    const std::string& domain, const std::string& key, std::optional<plist::Value> value,
    std::vector<foundation::Notification> announcements) {
    // The value changes before the save, so the file receives it, and before the announcements, so
    // their observers read the new value.
    preferenceDomains_->setValue(key, std::move(value), domain);
    std::string error = stateFile_->save();
    // Announcements go out even when saving failed, because the value in memory has changed all
    // the same; the caller learns of the failure from the returned error.
    for (auto& announcement : announcements) {
        postLater(distributedCenter_, std::move(announcement));
    }
    return error;
}

// Assistant services (preference store, coordinator, downloaders). NOTIFICATIONS.md beside this
// file lists what each write posts.
void SimDevice::buildAssistantServices(const ProfileSection& root) {
    // The notifier gets only a weak pointer to the device, which owns it; a strong one would form
    // a cycle. It and the voice catalog are built first because many of the constructors below
    // take them.
    notifier_ = std::make_shared<SimNotifier>(weak_from_this(), localCenter_, distributedCenter_);
    voiceCatalog_ = std::make_shared<SimVoiceCatalog>(root);
    assistantCapabilities_ =
        std::make_shared<SimAssistantCapabilities>(root, voiceCatalog_, notifier_);
    assistantPreferences_ =
        std::make_shared<SimAssistantPreferences>(root, voiceCatalog_, notifier_);
    assistantLocalization_ = std::make_shared<SimAssistantLocalization>(root, voiceCatalog_);
    // Takes the assistant preferences, so it must be built after them. The understanding assets
    // further down have the same need.
    voiceTriggerPreferences_ =
        std::make_shared<SimVoiceTriggerPreferences>(root, assistantPreferences_, notifier_);
    triggerPhrasePreferences_ = std::make_shared<SimTriggerPhrasePreferences>(root, notifier_);
    voiceTriggerDevices_ = std::make_shared<SimVoiceTriggerDevices>(root, notifier_);
    voiceTriggerStrings_ = std::make_shared<SimVoiceTriggerStrings>();
    clamshell_ = std::make_shared<SimClamshellStateNotifier>(root, notifier_);
    assistantUserDefaults_ = std::make_shared<SimAssistantUserDefaults>(root, notifier_);
    assistantUIPreferences_ = std::make_shared<SimAssistantUIPreferences>();
    assistantSettings_ = std::make_shared<SimAssistantSettings>(root);
    speechVoiceManager_ = std::make_shared<SimSpeechVoiceManager>();
    interstitials_ = std::make_shared<SimCoprocessorInterstitials>();
    featureModules_ = std::make_shared<SimFeatureModules>(root);
    voiceAssets_ = std::make_shared<SimVoiceAssets>(root, voiceCatalog_);
    eventMonitors_ = std::make_shared<SimEventMonitors>();
    setupDialogs_ = std::make_shared<SimAssistantSetupDialogs>();
    deleteHistory_ = std::make_shared<SimDeleteHistory>();
    voiceTriggerTraining_ = std::make_shared<SimVoiceTriggerTraining>();
    voicePreview_ = std::make_shared<SimVoicePreview>();
    helpViewer_ = std::make_shared<SimHelpViewer>();
    understandingAssets_ =
        std::make_shared<SimUnderstandingAssets>(root, assistantPreferences_, localCenter_);

    // persist calls lastingState() on the facility, so each must exist by now. Facilities of this
    // group not listed here start again from the profile or their defaults in each run.
    persist(assistantPreferences_);
    persist(voiceTriggerPreferences_);
    persist(triggerPhrasePreferences_);
    persist(assistantUserDefaults_);
    persist(assistantUIPreferences_);
    persist(voiceTriggerStrings_);
}

// Each object is registered under its interface type, not its Sim class, so clients depend only on
// the service interface.
void SimDevice::installAssistantServices(Platform& platform) {
    platform.provide<services::AssistantCapabilities>(assistantCapabilities_);
    platform.provide<services::AssistantPreferences>(assistantPreferences_);
    platform.provide<services::AssistantLocalization>(assistantLocalization_);
    platform.provide<services::VoiceTriggerPreferences>(voiceTriggerPreferences_);
    platform.provide<services::TriggerPhrasePreferences>(triggerPhrasePreferences_);
    platform.provide<services::VoiceTriggerDevices>(voiceTriggerDevices_);
    platform.provide<services::VoiceTriggerStrings>(voiceTriggerStrings_);
    platform.provide<services::ClamshellStateNotifier>(clamshell_);
    platform.provide<services::AssistantUserDefaults>(assistantUserDefaults_);
    platform.provide<services::AssistantUIPreferences>(assistantUIPreferences_);
    platform.provide<services::AssistantSettingsService>(assistantSettings_);
    platform.provide<services::SpeechVoiceManager>(speechVoiceManager_);
    platform.provide<services::CoprocessorInterstitials>(interstitials_);
    platform.provide<services::FeatureModuleSystem>(featureModules_);
    platform.provide<services::SpeechSynthesisService>(voiceAssets_);
    platform.provide<services::LocalEventMonitors>(eventMonitors_);
    platform.provide<services::AssistantSetupDialogs>(setupDialogs_);
    platform.provide<services::DeleteHistoryAlerts>(deleteHistory_);
    platform.provide<services::VoiceTriggerTraining>(voiceTriggerTraining_);
    platform.provide<services::VoicePreviewPlayers>(voicePreview_);
    platform.provide<services::HelpViewer>(helpViewer_);
    platform.provide<services::UnderstandingAssetService>(understandingAssets_);
}

// Only announces a change: no stored value is touched here. A test that wants different settings
// to be read must change them first.
void SimDevice::postProfileChange(std::optional<plist::Dictionary> userInfo) {
    notifier_->postDistributed(
        {services::NotificationName::profilePreferencesChanged, {}, std::move(userInfo)});
}

// Preferences view model: the remote-display browsers and the speech-synthesis preferences.
void SimDevice::buildViewModelServices(const ProfileSection& root) {
    // The remote displays share the voice-trigger preferences, so the assistant services have to
    // be built before this step.
    remoteDisplays_ = std::make_shared<SimRemoteDisplays>(root, voiceTriggerPreferences_);
    speechSynthesisPreferences_ = std::make_shared<SimSpeechSynthesisPreferences>(root);
    persist(speechSynthesisPreferences_);
}

void SimDevice::installViewModelServices(Platform& platform) {
    platform.provide<services::RemoteDeviceBrowsers>(remoteDisplays_);
    platform.provide<services::SpeechSynthesisPreferences>(speechSynthesisPreferences_);
}

// Intelligence facilities: model availability, cloud features with the opt-in and the follow-up,
// the network, device capabilities, the language list, model downloads, asset sets, analytics,
// and the voice-trigger style's device texts.
void SimDevice::buildIntelligence(const ProfileSection& root) {
    // These facilities are given their own section, while most of the assistant ones take the root
    // and find their section themselves. A new facility must match what its constructor expects,
    // or its keys are looked up at the wrong level.
    modelAvailability_ = std::make_shared<SimModelAvailability>(root.section("modelAvailability"));
    cloudFeatures_ = std::make_shared<SimCloudFeatures>(root.section("cloudFeatures"));
    // The callback is handed to an object the device owns, so it holds the device weakly; a strong
    // pointer there could keep the device alive through its own member.
    std::weak_ptr<SimDevice> weak = weak_from_this();
    network_ = std::make_shared<SimAssistantNetwork>(
        root.section("network"), [weak](foundation::Notification notification) {
            // If the device is already gone, the notification is dropped.
            if (auto device = weak.lock()) {
                device->postLater(device->localCenter_, std::move(notification));
            }
        });
    deviceCapabilities_ =
        std::make_shared<SimDeviceCapabilities>(root.section("deviceCapabilities"));
    languageList_ = std::make_shared<SimLanguageList>(root.section("languageList"));
    modelDownloads_ = std::make_shared<SimModelDownloads>(root.section("modelDownload"));
    assetSets_ = std::make_shared<SimAssetSets>(root.section("assetSets"));
    analytics_ = std::make_shared<SimAnalytics>(root.section("analytics"));
    voiceTriggerStyle_ = std::make_shared<SimVoiceTriggerStyle>(root.section("voiceTriggerStyle"));
    // Only these two of the group have their values kept in the state file.
    persist(modelAvailability_);
    persist(cloudFeatures_);
}

void SimDevice::installIntelligence(Platform& platform) {
    platform.provide<services::ModelAvailabilityService>(modelAvailability_);
    // One object serves this interface and the next two, so the tickets, the opt-in and the
    // follow-up share one state and one entry in the state file.
    platform.provide<services::CloudFeatureManager>(cloudFeatures_);
    platform.provide<services::IntelligenceOptIn>(cloudFeatures_);
    platform.provide<services::CloudFollowUp>(cloudFeatures_);
    platform.provide<services::AssistantConnection>(network_);
    platform.provide<services::DeviceCapabilities>(deviceCapabilities_);
    platform.provide<services::LanguageListManager>(languageList_);
    platform.provide<services::ModelDownloadClientFactory>(modelDownloads_);
    platform.provide<services::AssetSetManager>(assetSets_);
    platform.provide<services::AnalyticsService>(analytics_);
    platform.provide<services::VoiceTriggerStyle>(voiceTriggerStyle_);
}

// Assistant settings screens: the workspace, the onboarding kit and the safety notice.
void SimDevice::buildScreenServices(const ProfileSection& root) {
    // The installed apps are passed by pointer value, so the suggestion services must be built
    // first or the workspace would receive null.
    workspace_ = std::make_shared<SimWorkspace>(root.section("workspace"), installedApps_);
    onboardingKit_ = std::make_shared<SimOnboardingKit>(root.section("onboardingKit"));
    safetyNotice_ = std::make_shared<SimSafetyNotice>(root.section("safetyNotice"));
}

void SimDevice::installScreenServices(Platform& platform) {
    platform.provide<services::Workspace>(workspace_);
    // The same kit stands behind both interfaces, so bundles and presenters work on common state.
    platform.provide<services::OnboardingBundles>(onboardingKit_);
    platform.provide<services::PrivacyPresenters>(onboardingKit_);
    platform.provide<services::SafetyNoticeSettings>(safetyNotice_);
}

// Per-app suggestion settings: the installed apps and the search receivers.
void SimDevice::buildSuggestionServices(const ProfileSection& root) {
    // Both facilities read the one "applications" section, so a single profile entry can describe
    // an app to each of them.
    auto applications = root.section("applications");
    installedApps_ = std::make_shared<SimInstalledApps>(applications);
    searchReceivers_ = std::make_shared<SimSearchReceivers>(applications);
}

void SimDevice::installSuggestionServices(Platform& platform) {
    // The installed apps answer as the file manager, and they are the same object the workspace
    // was given.
    platform.provide<services::FileManager>(installedApps_);
    platform.provide<services::SearchReceivers>(searchReceivers_);
}

std::string SimDevice::writeSuggestionSettingFromOutside(const std::string& key,
                                                         std::optional<plist::Value> value) {
    namespace suggestions = services::suggestions;
    // The outer braces form the list and the inner ones its single notification, which has a name
    // but no sender and no user info. The order of write, save and later post comes from the
    // general method.
    return writePreferenceFromOutside(suggestions::domain, key, std::move(value),
                                      {{suggestions::settingsChangedNotification, {}, {}}});
}

}  // namespace platform::sim
