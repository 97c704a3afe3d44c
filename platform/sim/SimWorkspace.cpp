#include "platform/sim/SimWorkspace.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

SimWorkspace::SimWorkspace(const ProfileSection& profile) {
    auto icons = profile.section("fileIcons");
    for (const auto& path : icons.keys()) {
        if (auto description = icons.optionalText(path)) {
            fileIcons_.emplace(path, *description);
        }
    }
}

window::NativeImage SimWorkspace::icon(const std::string& forFile) const {
    recordServiceCall("Workspace", "icon", forFile);
    auto found = fileIcons_.find(forFile);
    return {found == fileIcons_.end() ? genericFileIcon : found->second};
}

}  // namespace platform::sim
