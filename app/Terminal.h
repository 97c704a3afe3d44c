#pragma once

#include <filesystem>
#include <optional>

#include "app/HostSession.h"

namespace elvo::host {

// The session at a terminal: prints the pane, then reads commands with line editing, history
// (kept in `historyFile` across sessions when given) and completion of command names, until
// Ctrl-D or quit, printing the pane again after each command that changed it. An error is
// printed with the line's number and the session goes on.
int runTerminal(HostSession& session, const std::optional<std::filesystem::path>& historyFile);

}  // namespace elvo::host
