#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace elvo::host {

struct StateLocation {
    // The host program's folder in the user's state directory.
    std::optional<std::filesystem::path> directory;
    std::string error;  // set when there is no state directory

    std::filesystem::path stateFile() const { return *directory / "state.json"; }
    std::filesystem::path historyFile() const { return *directory / "history"; }
};

// elvo-settings/ in $XDG_STATE_HOME, else in ~/.local/state. A relative $XDG_STATE_HOME is
// ignored, as the base-directory rules say; so is an empty one. Pass the two variables' values
// (or null for an unset one).
StateLocation stateLocation(const char* xdgStateHome, const char* home);

}  // namespace elvo::host
