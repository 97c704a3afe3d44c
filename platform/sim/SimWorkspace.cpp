/*
 * Answers icon, application and content-type questions from tables filled at construction and from
 * the installed applications, when given. Icons are plain descriptions wrapped in an image value.
 * Each query is journalled first, whatever its result.
 */
#include "platform/sim/SimWorkspace.h"

#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

SimWorkspace::SimWorkspace(const ProfileSection& profile,
                           std::shared_ptr<const SimInstalledApps> apps)
    : apps_(std::move(apps)) {
    auto icons = profile.section("fileIcons");
    for (const auto& path : icons.keys()) {
        // A path without a readable description is left out, so it later gets the generic icon
        // unless an application supplies one.
        if (auto description = icons.optionalText(path)) {
            fileIcons_.emplace(path, *description);
        }
    }
    for (const auto& identifier : profile.texts(
             "typeIdentifiers",
             {"com.ostrel.graphic-icon.intelligence", "com.ostrel.graphic-icon.no-connection"})) {
        typeIdentifiers_.insert(identifier);
    }
}

window::NativeImage SimWorkspace::icon(const std::string& forFile) const {
    recordServiceCall("Workspace", "icon", forFile);
    // Applications may be absent, as the constructor's default is null. The order decides the
    // result: an application's icon hides a table entry for the same path.
    if (apps_) {
        if (auto appIcon = apps_->icon(forFile)) {
            return {*appIcon};
        }
    }
    auto found = fileIcons_.find(forFile);
    return {found == fileIcons_.end() ? genericFileIcon : found->second};
}

std::optional<std::string> SimWorkspace::urlForApplication(
    const std::string& withBundleIdentifier) const {
    recordServiceCall("Workspace", "urlForApplication", withBundleIdentifier);
    return apps_ ? apps_->location(withBundleIdentifier) : std::nullopt;
}

window::NativeImage SimWorkspace::icon(const services::TypeIdentifier& forContentType) const {
    recordServiceCall("Workspace", "icon", forContentType.identifier());
    // Built from the identifier alone, without consulting the declared types: "public.text" gives
    // "content type icon public.text".
    return {"content type icon " + forContentType.identifier()};
}

bool SimWorkspace::isDeclared(const std::string& identifier) const {
    recordServiceCall("TypeIdentifierRegistry", "isDeclared", identifier);
    return typeIdentifiers_.contains(identifier);
}

}  // namespace platform::sim
