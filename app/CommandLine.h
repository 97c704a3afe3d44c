#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace elvo::host {

// One command line of the host program: the command's name and its arguments.
struct CommandLine {
    std::string name;
    std::vector<std::string> arguments;
};

struct LineParse {
    // Nothing for a blank line or a comment.
    std::optional<CommandLine> command;
    // Why the line is not a command line; empty when it is (or is blank).
    std::string error;
};

// Splits a line into words at blanks and tabs. A word in double quotes keeps its blanks and may
// hold \" and \\; a "#" that starts a word starts a comment that runs to the end of the line.
// Outside text is taken as data: no expansion of any kind.
LineParse parseCommandLine(std::string_view line);

// A word as parseCommandLine reads it back: quoted when it needs to be.
std::string quoteWord(std::string_view word);

}  // namespace elvo::host
