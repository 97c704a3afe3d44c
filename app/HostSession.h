#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/host/SettingsHost.h"
#include "platform/log/LogSystem.h"
#include "platform/sim/SimDevice.h"
#include "platform/ui/Element.h"
#include "platform/ui/Node.h"

namespace elvo::host {

// The settings host as a person drives it: the pane started through its extension entry on a
// simulated device, selected, and acted on one command at a time. Time is the device's virtual
// clock: it moves only when a command waits, and after every command the device runs whatever
// has become due, so a script gives the same transcript on every run. Main thread only; the
// session is the current platform for its lifetime.
class HostSession {
  public:
    struct Options {
        // A profile name of resources/profiles/, or a path to a profile file.
        std::string profile = "default";
        // The state file; none keeps nothing between runs.
        std::optional<std::filesystem::path> stateFile;
    };
    struct Start {
        std::unique_ptr<HostSession> session;
        std::string error;  // set when the device or the pane could not be started
    };

    // Loads the device, restores the state file (refusing one it cannot read), starts the
    // extension, selects the pane and runs what the start queued.
    static Start start(const Options& options);

    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    struct Outcome {
        std::string error;  // what went wrong and what was expected; empty when the command ran
        bool quit = false;  // the command ends the session
    };
    // Runs one command, writing what it prints to `out`, then lets the device settle.
    Outcome execute(const CommandLine& command, std::ostream& out);
    // Splits a line into a command and its arguments, as the commands take them.
    static LineParse parse(std::string_view line);
    // Parses and runs one line; a blank line or a comment does nothing.
    Outcome executeLine(std::string_view line, std::ostream& out);

    // The pane's outline and, under it, the platform's own sheets that wait for an answer.
    std::string screen() const;

    // Every command with its arguments and what it does, for --help and the help command.
    static std::string commandHelp();
    // The names of the commands, for completion.
    static std::vector<std::string> commandNames();

    platform::sim::SimDevice& device() const { return *device_; }
    platform::host::SettingsHost& settingsHost() const { return *host_; }

  private:
    struct Command;
    using Arguments = std::vector<std::string>;
    static const std::vector<Command>& commands();
    static const Command* findCommand(std::string_view name);

    HostSession() = default;
    void settle();

    // What a person does in the pane.
    std::string show(const Arguments& arguments, std::ostream& out);
    std::string toggle(const Arguments& arguments, std::ostream& out);
    std::string pick(const Arguments& arguments, std::ostream& out);
    std::string tap(const Arguments& arguments, std::ostream& out);
    std::string follow(const Arguments& arguments, std::ostream& out);
    std::string press(const Arguments& arguments, std::ostream& out);
    std::string dismiss(const Arguments& arguments, std::ostream& out);
    std::string record(const Arguments& arguments, std::ostream& out);
    std::string undo(const Arguments& arguments, std::ostream& out);
    std::string back(const Arguments& arguments, std::ostream& out);
    std::string select(const Arguments& arguments, std::ostream& out);
    std::string unselect(const Arguments& arguments, std::ostream& out);
    std::string reveal(const Arguments& arguments, std::ostream& out);
    // Answers to the platform's own sheets.
    std::string confirm(const Arguments& arguments, std::ostream& out);
    std::string training(const Arguments& arguments, std::ostream& out);
    std::string history(const Arguments& arguments, std::ostream& out);
    // What the world does.
    std::string wait(const Arguments& arguments, std::ostream& out);
    std::string lid(const Arguments& arguments, std::ostream& out);
    std::string headphones(const Arguments& arguments, std::ostream& out);
    std::string display(const Arguments& arguments, std::ostream& out);
    std::string network(const Arguments& arguments, std::ostream& out);
    std::string write(const Arguments& arguments, std::ostream& out);
    std::string notify(const Arguments& arguments, std::ostream& out);
    std::string availability(const Arguments& arguments, std::ostream& out);
    std::string blocklist(const Arguments& arguments, std::ostream& out);
    std::string profileChange(const Arguments& arguments, std::ostream& out);
    // Reading.
    std::string read(const Arguments& arguments, std::ostream& out);
    std::string log(const Arguments& arguments, std::ostream& out);
    std::string state(const Arguments& arguments, std::ostream& out);
    std::string help(const Arguments& arguments, std::ostream& out);
    std::string quit(const Arguments& arguments, std::ostream& out);

    // The element a person means by `target` (an accessibility identifier, else a visible
    // text), of one of `kinds` when one is, preferring the sheet or dialog on top; nothing with
    // the reason in `error`.
    platform::ui::ElementRef findTarget(const std::string& target,
                                        const std::vector<platform::ui::Kind>& kinds,
                                        std::string& error) const;
    // The pane's view while it is shown; the error when it is not.
    const platform::ui::Runtime* pane(std::string& error) const;

    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<platform::PlatformScope> scope_;
    std::unique_ptr<platform::log::LogCapture> logCapture_;
    std::size_t logLinesShown_ = 0;
    std::shared_ptr<platform::sim::SimDevice> device_;
    std::unique_ptr<platform::host::SettingsHost> host_;
    bool quitRequested_ = false;
};

}  // namespace elvo::host
