#pragma once

#include <cstddef>
#include <functional>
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

// For a command whose last argument is the rest of its line: how many words come before it.
using RawTail = std::function<std::optional<std::size_t>(std::string_view command)>;

// Splits a line into words at blanks and tabs. A word in double quotes keeps its blanks and may
// hold \" and \\; a "#" that starts a word starts a comment that runs to the end of the line.
// When `rawTail` gives a count for the command, the text after that many further words is one
// last argument taken as it stands (JSON, a deep-link key), blanks trimmed from its ends. Outside
// text is taken as data: no expansion of any kind.
LineParse parseCommandLine(std::string_view line, const RawTail& rawTail = {});

}  // namespace elvo::host
