/*
 * Chooses the state directory from two environment values, taking the first that is an absolute
 * path, and returns an error text instead when neither is; it creates nothing on disk.
 */
#include "app/StateLocation.h"

namespace elvo::host {

StateLocation stateLocation(const char* xdgStateHome, const char* home) {
    std::filesystem::path base;
    if (xdgStateHome && std::filesystem::path(xdgStateHome).is_absolute()) {
        base = xdgStateHome;
    } else if (home && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {std::nullopt,
                "no state directory: expected $XDG_STATE_HOME or $HOME to be an absolute path "
                "(or --state PATH)"};
    }
    return {base / "elvo-settings", {}};
}

}  // namespace elvo::host
