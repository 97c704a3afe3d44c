#pragma once

#include <string>

namespace platform::services {

// Where the system keeps its own applications and libraries. Each is written without its
// closing slash; a prefix test on a path adds it.
inline const std::string systemCoreServicesDirectory = "/system/core-services";
inline const std::string systemFrameworksDirectory = "/system/frameworks";
inline const std::string systemPrivateFrameworksDirectory = "/system/private-frameworks";

}  // namespace platform::services
