// elvo-settings: the settings host stand-in. It starts the pane on a simulated device and takes
// commands from a terminal, a script file or -c.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/HostSession.h"
#include "app/ScriptRunner.h"
#include "app/StateLocation.h"
#include "app/Terminal.h"

int main(int argc, char** argv) {
    using elvo::host::HostSession;

    CLI::App app{
        "Runs the Elvo settings pane on a simulated device, as the settings application would "
        "load it,\nand takes commands from a terminal, a script file or -c.",
        "elvo-settings"};
    std::string profile = "default";
    std::string statePath;
    std::vector<std::string> commands;
    std::string script;
    app.add_option("--profile", profile,
                   "The simulated device: a profile name of resources/profiles/ or a path to a "
                   "profile file")
        ->capture_default_str()
        ->type_name("NAME|PATH");
    app.add_option("--state", statePath,
                   "The state file the device keeps its settings in (default: "
                   "$XDG_STATE_HOME/elvo-settings/state.json, else "
                   "~/.local/state/elvo-settings/state.json)")
        ->type_name("PATH");
    auto* commandOption =
        app.add_option("-c,--command", commands,
                       "Run this command line and leave; may be given more than once")
            ->type_name("COMMAND");
    app.add_option("script", script,
                   "Run the command lines of this file (\"-\": standard input) and leave")
        ->type_name("SCRIPT")
        ->excludes(commandOption);
    app.footer("\n" + HostSession::commandHelp());
    // Returns from main here after --help or on a bad command line, before any directory is made
    // or device started.
    CLI11_PARSE(app, argc, argv);

    HostSession::Options options;
    options.profile = profile;
    std::optional<std::filesystem::path> historyFile;
    // With --state the default directory is neither looked up nor created, and historyFile stays
    // empty, so a terminal session then keeps no history file.
    if (!statePath.empty()) {
        options.stateFile = statePath;
    } else {
        auto location =
            elvo::host::stateLocation(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
        if (!location.directory) {
            std::cerr << "elvo-settings: " << location.error << "\n";
            return 1;
        }
        std::error_code error;
        std::filesystem::create_directories(*location.directory, error);
        // The error code is tested, not the return value, because create_directories also returns
        // false when the directory exists already.
        if (error) {
            std::cerr << "elvo-settings: cannot make the state directory "
                      << location.directory->string() << ": " << error.message() << "\n";
            return 1;
        }
        options.stateFile = location.stateFile();
        historyFile = location.historyFile();
    }

    auto started = HostSession::start(options);
    // A null session is the only sign of failure; the error text is meant for that case.
    if (!started.session) {
        std::cerr << "elvo-settings: " << started.error << "\n";
        return 1;
    }
    auto& session = *started.session;

    // The -c commands are joined into one script, so they share the session and the first error
    // stops the rest. The line number in an error is then the position of the option: a failure in
    // the third one reads "-c:3: ...". Echo is off, so only the commands' own output is printed.
    if (!commands.empty()) {
        std::ostringstream lines;
        for (const auto& command : commands) {
            lines << command << "\n";
        }
        std::istringstream in(lines.str());
        return elvo::host::runScript(session, in, "-c", std::cout, std::cerr, false);
    }
    // Without a script name, input that is not a terminal is read as a script, so a pipe works
    // without "-". A named script goes past this test even when standard input is redirected.
    if (script == "-" || (script.empty() && !isatty(STDIN_FILENO))) {
        return elvo::host::runScript(session, std::cin, "stdin", std::cout, std::cerr, true);
    }
    if (!script.empty()) {
        std::ifstream in(script);
        // A script that can't be opened must be caught here: runScript would see an empty stream
        // and return 0.
        if (!in) {
            std::cerr << "elvo-settings: cannot read the script " << script << "\n";
            return 1;
        }
        return elvo::host::runScript(session, in, script, std::cout, std::cerr, true);
    }
    // Left for the case with no -c, no script and standard input at a terminal.
    return elvo::host::runTerminal(session, historyFile);
}
