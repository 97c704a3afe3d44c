#include "platform/sim/SimDevice.h"

#include <fstream>
#include <sstream>

namespace platform::sim {

SimDevice::SimDevice(std::string name, nlohmann::json profile)
    : name_(std::move(name)), profile_(std::move(profile)) {}

std::filesystem::path SimDevice::resourcesDirectory() {
    return ELVO_RESOURCES_DIR;
}

std::filesystem::path SimDevice::profilePath(const std::string& profileName) {
    return resourcesDirectory() / "profiles" / (profileName + ".json");
}

SimDevice::LoadResult SimDevice::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return {nullptr, "profile '" + file.string() + "': cannot be read"};
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromJson(text.str(), file.filename().string());
}

SimDevice::LoadResult SimDevice::fromJson(const std::string& text, const std::string& name) {
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        return {nullptr, "profile '" + name + "': not valid JSON"};
    }
    return fromJson(json, name);
}

SimDevice::LoadResult SimDevice::fromJson(const nlohmann::json& json, const std::string& name) {
    if (!json.is_object()) {
        return {nullptr, "profile '" + name + "': expected an object at the top"};
    }
    std::shared_ptr<SimDevice> device(new SimDevice(name, json));
    auto errors = std::make_shared<ProfileErrors>(name);
    device->build(ProfileSection(&device->profile_, "", errors));
    if (errors->failed()) {
        return {nullptr, errors->message()};
    }
    return {device, ""};
}

void SimDevice::build(const ProfileSection& root) {
    localCenter_ = std::make_shared<foundation::LocalNotificationCenter>();
    distributedCenter_ = std::make_shared<foundation::DistributedNotificationCenter>();
    notifyCenter_ = std::make_shared<foundation::SystemNotifyCenter>();
    preferenceDomains_ = std::make_shared<SimPreferenceDomains>(root);
    buildIntelligence(root);
}

void SimDevice::install(Platform& platform) {
    platform.provide<foundation::LocalNotificationCenter>(localCenter_);
    platform.provide<foundation::DistributedNotificationCenter>(distributedCenter_);
    platform.provide<foundation::SystemNotifyCenter>(notifyCenter_);
    platform.provide<foundation::PreferenceDomains>(preferenceDomains_);
    installIntelligence(platform);
}

void SimDevice::postLater(const std::shared_ptr<foundation::NotificationCenter>& center,
                          foundation::Notification notification) {
    Platform::current().mainQueue().async(
        [center, notification = std::move(notification)] { center->post(notification); });
}

// Intelligence facilities: model availability, cloud features with the opt-in and the follow-up,
// the network, device capabilities, the language list, model downloads, asset sets, analytics.
void SimDevice::buildIntelligence(const ProfileSection& root) {
    modelAvailability_ = std::make_shared<SimModelAvailability>(root.section("modelAvailability"));
    cloudFeatures_ = std::make_shared<SimCloudFeatures>(root.section("cloudFeatures"));
    std::weak_ptr<SimDevice> weak = weak_from_this();
    network_ = std::make_shared<SimAssistantNetwork>(
        root.section("network"), [weak](foundation::Notification notification) {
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
}

void SimDevice::installIntelligence(Platform& platform) {
    platform.provide<services::ModelAvailabilityService>(modelAvailability_);
    platform.provide<services::CloudFeatureManager>(cloudFeatures_);
    platform.provide<services::IntelligenceOptIn>(cloudFeatures_);
    platform.provide<services::CloudFollowUp>(cloudFeatures_);
    platform.provide<services::AssistantConnection>(network_);
    platform.provide<services::DeviceCapabilities>(deviceCapabilities_);
    platform.provide<services::LanguageListManager>(languageList_);
    platform.provide<services::ModelDownloadClientFactory>(modelDownloads_);
    platform.provide<services::AssetSetManager>(assetSets_);
    platform.provide<services::AnalyticsService>(analytics_);
}

}  // namespace platform::sim
