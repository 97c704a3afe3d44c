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

    // Keyboard and keyboard-shortcut capabilities.
    keyboard_ = std::make_shared<SimKeyboard>(root.section("keyboard"));
}

void SimDevice::install(Platform& platform) {
    platform.provide<foundation::LocalNotificationCenter>(localCenter_);
    platform.provide<foundation::DistributedNotificationCenter>(distributedCenter_);
    platform.provide<foundation::SystemNotifyCenter>(notifyCenter_);
    platform.provide<foundation::PreferenceDomains>(preferenceDomains_);

    // Keyboard and keyboard-shortcut capabilities.
    platform.provide<keyboard::KeyboardCapabilities>(keyboard_);
}

void SimDevice::postLater(const std::shared_ptr<foundation::NotificationCenter>& center,
                          foundation::Notification notification) {
    Platform::current().mainQueue().async(
        [center, notification = std::move(notification)] { center->post(notification); });
}

}  // namespace platform::sim
