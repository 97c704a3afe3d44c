#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/HostSession.h"

namespace elvo::host {

// Runs command lines from `in` until the end, a quit or the first error. With `echo`, each
// command is printed after "> " before what it prints, so the output reads as a transcript. An
// error goes to `err` as "<name>:<line>: <what went wrong, what was expected>". Returns the exit
// status: 0, or 1 after an error.
int runScript(HostSession& session, std::istream& in, const std::string& name, std::ostream& out,
              std::ostream& err, bool echo);

}  // namespace elvo::host
