#pragma once

#include <string>

namespace platform::services {

// The suggestions preference domain, shared by every process of the device that takes part in
// the assistant's suggestions, and what its writers announce.
namespace suggestions {

inline const std::string domain = "com.ostrel.suggestions";
// Arrays of the bundle identifiers for which the setting is off.
inline const std::string learnBlockListKey = "ElvoCanLearnFromAppBlacklist";
inline const std::string showBlockListKey = "AppCanShowElvoSuggestionsBlacklist";
// Posted system-wide by a writer of either list; observed on the distributed center.
inline const std::string settingsChangedNotification = "com.ostrel.suggestions.settingsChanged";

}  // namespace suggestions

}  // namespace platform::services
