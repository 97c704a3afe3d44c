#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/services/TypeIdentifier.h"
#include "platform/services/Workspace.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimInstalledApps.h"

namespace platform::sim {

// The workspace, from the profile's "workspace":
//   {"fileIcons": {"<path>": "<description of its icon>"},
//    "typeIdentifiers": ["<identifier>", ...]}   (the graphic-icon types when absent)
// and the installed applications (their locations, and icons that win over the table's). A
// path neither knows gets the generic file icon; a declared content type gets the icon named
// after it. Immutable once built.
class SimWorkspace : public services::Workspace, public services::TypeIdentifierRegistry {
  public:
    static constexpr const char* genericFileIcon = "generic file icon";

    explicit SimWorkspace(const ProfileSection& profile,
                          std::shared_ptr<const SimInstalledApps> apps = nullptr);

    window::NativeImage icon(const std::string& forFile) const override;
    window::NativeImage icon(const services::TypeIdentifier& forContentType) const override;
    bool isDeclared(const std::string& identifier) const override;
    std::optional<std::string> urlForApplication(
        const std::string& withBundleIdentifier) const override;

  private:
    std::map<std::string, std::string> fileIcons_;
    std::set<std::string> typeIdentifiers_;
    std::shared_ptr<const SimInstalledApps> apps_;
};

}  // namespace platform::sim
