#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/services/FileManager.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The applications installed on the device, from the profile's "applications":
//   {"installed": [{"bundleId": "com.ostrel.Tembra", "path": "/Applications/Tembra.app",
//                   "displayName": "Tembra", "icon": "Tembra icon"}]}
// "displayName" and "icon" are optional: a missing name is the path's last component without
// ".app", a missing icon leaves the workspace's own. A bundle identifier listed twice keeps its
// last entry. The file manager's display names come from here. Immutable once built.
class SimInstalledApps : public services::FileManager {
  public:
    explicit SimInstalledApps(const ProfileSection& applications);

    std::optional<std::string> location(const std::string& bundleId) const;
    std::optional<std::string> icon(const std::string& path) const;
    std::string displayName(const std::string& atPath) const override;

  private:
    struct Entry {
        std::string displayName;
        std::optional<std::string> icon;
    };
    std::unordered_map<std::string, std::string> locations_;
    std::unordered_map<std::string, Entry> byPath_;
};

}  // namespace platform::sim
