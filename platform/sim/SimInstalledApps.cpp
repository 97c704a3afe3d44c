/*
 * Loads the installed applications from the profile into two maps, one from bundle id to path and
 * one from path to display name and icon. A caller can thus go from an id to a location and from
 * there to the name or icon.
 */
#include "platform/sim/SimInstalledApps.h"

#include <string_view>

#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

namespace {

// Example: "/Applications/Editor.app/" loses its trailing slash, then its folders, then the
// extension, and gives "Editor".
std::string nameFromPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    if (auto slash = path.rfind('/'); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    constexpr std::string_view hiddenExtension = ".app";
    // The strict size test leaves a bare ".app" as it is instead of emptying it.
    if (path.size() > hiddenExtension.size() && path.ends_with(hiddenExtension)) {
        path.remove_suffix(hiddenExtension.size());
    }
    return std::string(path);
}

}  // namespace

SimInstalledApps::SimInstalledApps(const ProfileSection& applications) {
    for (const auto& app : applications.items("installed")) {
        auto bundleId = app.optionalText("bundleId");
        auto path = app.optionalText("path");
        if (!bundleId || !path) {
            // When both fields are missing, only bundleId is reported.
            app.reject(bundleId ? "path" : "bundleId", "a text");
            continue;
        }
        auto displayName = app.optionalText("displayName");
        // A repeated bundle id takes the last path, while the earlier path keeps its entry in
        // byPath_.
        locations_[*bundleId] = *path;
        byPath_[*path] =
            Entry{displayName ? *displayName : nameFromPath(*path), app.optionalText("icon")};
    }
}

std::optional<std::string> SimInstalledApps::location(const std::string& bundleId) const {
    auto found = locations_.find(bundleId);
    return found == locations_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> SimInstalledApps::icon(const std::string& path) const {
    auto found = byPath_.find(path);
    // Empty both for an unknown path and for an app listed without an icon.
    return found == byPath_.end() ? std::nullopt : found->second.icon;
}

std::string SimInstalledApps::displayName(const std::string& atPath) const {
    recordServiceCall("FileManager", "displayName", atPath);
    auto found = byPath_.find(atPath);
    return found == byPath_.end() ? nameFromPath(atPath) : found->second.displayName;
}

}  // namespace platform::sim
