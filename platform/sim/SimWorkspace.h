#pragma once

#include <map>
#include <string>

#include "platform/services/Workspace.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The workspace, from the profile's "workspace":
//   {"fileIcons": {"<path>": "<description of its icon>"}}
// A path the table does not hold gets the generic file icon. Immutable once built.
class SimWorkspace : public services::Workspace {
  public:
    static constexpr const char* genericFileIcon = "generic file icon";

    explicit SimWorkspace(const ProfileSection& profile);

    window::NativeImage icon(const std::string& forFile) const override;

  private:
    std::map<std::string, std::string> fileIcons_;
};

}  // namespace platform::sim
