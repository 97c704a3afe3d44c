/*
 * Runs text commands against a settings pane on a simulated device. One static table describes the
 * commands, and it drives parsing, argument checks, help and completion alike. A line goes through
 * parse, which asks the table where raw text begins, then through execute, which checks the
 * argument count, calls the handler and drains the dispatch queue before reporting. Handlers
 * return an error text, empty on success. Setup in start follows a strict order, because the
 * extension is launched without arguments and relies on the platform and device already being in
 * place.
 */
#include "app/HostSession.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/OnboardingPages.h"
#include "extension/ElvoPreferenceExtension.h"
#include "platform/ui/Query.h"
#include "platform/ui/TextRenderer.h"

namespace elvo::host {

namespace ui = platform::ui;
using Kind = platform::sim::SimAssistantSetupDialogs::Kind;

// One row of the command table. The text views point at string literals, so the rows own no text.
// A new command needs only a handler and a row here: parsing, help and completion pick it up from
// the table.
struct HostSession::Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    // Both bounds are inclusive and are compared with the parsed arguments, where a raw tail
    // counts as one.
    std::size_t minArguments;
    std::size_t maxArguments;  // SIZE_MAX: any number
    // Returns an empty string on success, else the reason without the command's name, which
    // execute puts in front.
    std::string (HostSession::*run)(const Arguments&, std::ostream&);
    // For a command whose last argument is the rest of the line: the words before it.
    std::optional<std::size_t> rawTailAfter = std::nullopt;
};

// The table is built on the first call and stays unchanged until the program ends, so pointers to
// its rows remain valid. Its order is the order in which help and completion list the commands.
const std::vector<HostSession::Command>& HostSession::commands() {
    // The last number in some rows is the raw tail's position and has to agree with the argument
    // bounds. For `write` it is 2: domain and key are split as words, the JSON after them becomes
    // the third argument, and both bounds are therefore 3.
    static const std::vector<Command> table = {
        {"show", "", "print the pane and the platform's sheets that wait", 0, 0,
         &HostSession::show},
        {"toggle", "TARGET", "turn a switch over", 1, 1, &HostSession::toggle},
        {"pick", "TARGET OPTION", "choose a picker's option or a list's row, by its text or tag", 2,
         2, &HostSession::pick},
        {"tap", "TARGET", "click a button or the help button", 1, 1, &HostSession::tap},
        {"follow", "TARGET [LINK]", "follow a link of a text (the one named, or the first)", 1, 2,
         &HostSession::follow},
        {"press", "TITLE", "press a button of the alert or dialog on top", 1, 1,
         &HostSession::press},
        {"dismiss", "", "close the sheet, alert or dialog on top, as Escape does", 0, 0,
         &HostSession::dismiss},
        {"record", "KEYS",
         "press keys in the key-recording field being edited (cmd+shift+k; escape cancels)", 1, 1,
         &HostSession::record},
        {"undo", "", "the settings host's Undo", 0, 0, &HostSession::undo},
        {"back", "", "the navigation stack's back control", 0, 0, &HostSession::back},
        {"select", "", "the settings host selects the pane", 0, 0, &HostSession::select},
        {"unselect", "", "the settings host leaves the pane", 0, 0, &HostSession::unselect},
        {"reveal", "KEY...", "the settings host passes a deep-link key (the rest of the line)", 1,
         1, &HostSession::reveal, 0},
        {"confirm", "enable|disable|improve yes|no", "answer the platform's confirmation sheet", 2,
         2, &HostSession::confirm},
        {"training", "done|failed", "end the running voice training", 1, 1, &HostSession::training},
        {"history", "RESPONSE [failing]",
         "answer the delete-history alert with a button's response (1000 deletes)", 1, 2,
         &HostSession::history},
        {"wait", "SECONDS", "let time pass on the device's clock", 1, 1, &HostSession::wait},
        {"lid", "open|closed", "open or close the lid", 1, 1, &HostSession::lid},
        {"headphones", "connect NAME [compact] | disconnect",
         "trigger-capable headphones come or go", 1, 3, &HostSession::headphones},
        {"display", "connect UUID [compact] | disconnect UUID", "a remote display comes or goes", 2,
         3, &HostSession::display},
        {"network", "up|down", "the network comes or goes", 1, 1, &HostSession::network},
        {"write", "DOMAIN KEY JSON...",
         "another process writes a preference (the rest of the line; null removes it)", 3, 3,
         &HostSession::write, 2},
        {"notify", "NAME", "another process posts a distributed notification", 1, 1,
         &HostSession::notify},
        {"blocklist", "learn|suggest [BUNDLE-ID...]",
         "another process rewrites a suggestions block list", 1, SIZE_MAX, &HostSession::blocklist},
        {"profile-change", "[JSON...]",
         "a configuration profile changes (JSON: the notification's user information)", 0, 1,
         &HostSession::profileChange, 0},
        {"availability", "settings|image-creation JSON...",
         "the intelligence models' availability changes, written as in a profile", 2, 2,
         &HostSession::availability, 1},
        {"read", "DOMAIN KEY", "print a preference", 2, 2, &HostSession::read},
        {"log", "[all] | calls [SERVICE]",
         "print the log lines since the last log (or all), or the service calls since the last "
         "log calls",
         0, 2, &HostSession::log},
        {"state", "", "print the state file as it would be written now", 0, 0, &HostSession::state},
        {"help", "[COMMAND]", "list the commands, or explain one", 0, 1, &HostSession::help},
        {"quit", "", "end the session", 0, 0, &HostSession::quit},
    };
    return table;
}

// Compares whole names with their case, so an abbreviation is not found. An unknown name gives
// null, which callers must test; any other result points into the static table and needs no
// freeing.
const HostSession::Command* HostSession::findCommand(std::string_view name) {
    const auto& table = commands();
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const Command& command) { return command.name == name; });
    return found == table.end() ? nullptr : &*found;
}

namespace {

// A template because the command type is private to HostSession: a free function cannot name it,
// but can have it deduced.
template <class Command>
std::string usageOf(const Command& command) {
    std::string usage(command.name);
    if (!command.usage.empty()) {
        usage += " " + std::string(command.usage);
    }
    return usage;
}

}  // namespace

std::string HostSession::commandHelp() {
    std::ostringstream text;
    text << "Commands, one per line (\"double quotes\" keep blanks in a word; # starts a "
            "comment;\nan argument written with ... is the rest of the line, as it "
            "stands).\nTARGET is a control's accessibility identifier, its text or, for a "
            "control with neither,\nits kind, as `show` prints them.\n";
    for (const auto& command : commands()) {
        auto head = usageOf(command);
        text << "  " << head;
        // Summaries line up in one column. "pick TARGET OPTION" has 18 characters and gets 22
        // blanks; a head of 40 or more moves its summary to a new line. The test also keeps the
        // unsigned subtraction from wrapping round.
        if (head.size() < 40) {
            text << std::string(40 - head.size(), ' ');
        } else {
            text << "\n  " << std::string(40, ' ');
        }
        text << command.summary << "\n";
    }
    return text.str();
}

std::vector<std::string> HostSession::commandNames() {
    std::vector<std::string> names;
    for (const auto& command : commands()) {
        names.emplace_back(command.name);
    }
    return names;
}

// Each failure returns a null session with a reason. Members are filled in one at a time, so an
// early return destroys a session that is only partly set up, and the destructor has to cope with
// a host that was never created.
HostSession::Start HostSession::start(const Options& options) {
    // A slash or a .json ending makes the text a path: "office.json" is opened as given, while
    // "office" is looked up as a profile name.
    bool isPath =
        options.profile.find('/') != std::string::npos || options.profile.ends_with(".json");
    if (!isPath && options.profile.empty()) {
        return {nullptr, "--profile: expected a profile name or a path to a profile file"};
    }
    auto loaded = platform::sim::SimDevice::loadFile(
        isPath ? std::filesystem::path(options.profile)
               : platform::sim::SimDevice::profilePath(options.profile));
    if (!loaded.device) {
        return {nullptr, loaded.error};
    }
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<HostSession> session(new HostSession());
    session->dispatch_ = std::make_shared<platform::dispatch::ManualDispatch>();
    // Commands are the user's and the world's actions: they run on the pane's main thread.
    session->dispatch_->adoptCurrentThread();
    // The same queue fills all three dispatch roles, so draining it once in settle covers the work
    // of each of them.
    session->platform_ = std::make_unique<platform::Platform>(
        session->dispatch_, session->dispatch_, session->dispatch_);
    session->scope_ = std::make_unique<platform::PlatformScope>(*session->platform_);
    session->logCapture_ =
        std::make_unique<platform::log::LogCapture>(session->platform_->logSystem());
    session->device_ = std::move(loaded.device);
    session->device_->install(*session->platform_);
    // Switched on before the extension launches, so the journal is already enabled for what the
    // start itself does.
    session->device_->journal().setEnabled(true);
    if (options.stateFile) {
        // The state file is attached before the launch so that the extension starts with the
        // restored state. An error stops here, before any pane code has run.
        if (auto error = session->device_->attachStateFile(*options.stateFile); !error.empty()) {
            return {nullptr, error};
        }
    }
    auto launch = ElvoPreferenceExtension::main();
    if (!launch.host) {
        return {nullptr, launch.error};
    }
    session->host_ = std::move(launch.host);
    session->host_->select();
    // Selecting the pane can queue work; draining it now means the caller's first command meets a
    // settled pane.
    session->settle();
    return {std::move(session), {}};
}

// The host is released while the device, the scope and the platform still exist. The other members
// then go in reverse order of declaration, device before scope before platform and the dispatch
// queue last, so reordering the fields in the class changes the teardown.
HostSession::~HostSession() {
    host_.reset();
}

void HostSession::settle() {
    dispatch_->runUntilIdle();
}

// Unknown names and wrong argument counts are refused before the handler runs, so they leave the
// device untouched. Once a handler has run, the queue is drained whether it succeeded or not.
HostSession::Outcome HostSession::execute(const CommandLine& command, std::ostream& out) {
    const Command* found = findCommand(command.name);
    if (!found) {
        return {
            "unknown command \"" + command.name + "\"; expected one of the commands `help` lists",
            false};
    }
    auto count = command.arguments.size();
    // Handlers depend on this check: one whose minimum is 1 may read its first argument without
    // testing for it.
    if (count < found->minArguments || count > found->maxArguments) {
        return {std::string(found->name) + ": expected " + usageOf(*found), false};
    }
    // Remembers how many help pages had been opened so that only new ones are printed. With 2
    // before and 3 after, the loop below prints the entry at index 2.
    auto helpPagesBefore = device_->helpViewer().opened().size();
    auto error = (this->*found->run)(command.arguments, out);
    settle();
    // Read after settling, so pages opened by queued work are counted too. They are printed even
    // if the command then reports an error.
    const auto& opened = device_->helpViewer().opened();
    for (auto i = helpPagesBefore; i < opened.size(); ++i) {
        out << "Help viewer: anchor \"" << opened[i].first << "\" in book \"" << opened[i].second
            << "\"\n";
    }
    if (!error.empty()) {
        return {std::string(found->name) + ": " + error, false};
    }
    // The flag is read only here, after settling, so `quit` completes like any other command and
    // the caller decides when to stop.
    return {{}, quitRequested_};
}

LineParse HostSession::parse(std::string_view line) {
    return parseCommandLine(line, [](std::string_view name) -> std::optional<std::size_t> {
        // An unknown name yields no tail position, so its line is split into ordinary words and
        // the complaint about the name is left to execute.
        const Command* command = findCommand(name);
        return command ? command->rawTailAfter : std::nullopt;
    });
}

HostSession::Outcome HostSession::executeLine(std::string_view line, std::ostream& out) {
    auto parsed = parse(line);
    // The error has to be tested first: a line with bad syntax also carries no command and would
    // otherwise pass for a blank one.
    if (!parsed.error.empty()) {
        return {parsed.error, false};
    }
    // Blank lines and comments return without settling the device.
    if (!parsed.command) {
        return {};
    }
    return execute(*parsed.command, out);
}

std::string HostSession::help(const Arguments& arguments, std::ostream& out) {
    if (arguments.empty()) {
        out << commandHelp();
        return {};
    }
    const Command* command = findCommand(arguments[0]);
    // The text carries no prefix of its own; execute turns it into "help: unknown command ...".
    if (!command) {
        return "unknown command \"" + arguments[0] +
               "\"; expected one of the commands `help` lists";
    }
    out << usageOf(*command) << ": " << command->summary << "\n";
    return {};
}

std::string HostSession::quit(const Arguments&, std::ostream&) {
    quitRequested_ = true;
    return {};
}

// Tells an unselected pane from a selected one without a view, since the two need different
// answers from the person. The pointer is borrowed from the host, and `error` is written only when
// null is returned.
const ui::Runtime* HostSession::pane(std::string& error) const {
    if (!host_->isSelected()) {
        error = "the pane is not selected (expected `select` first)";
        return nullptr;
    }
    if (!host_->pane()) {
        error = "the pane shows no view";
        return nullptr;
    }
    return host_->pane().get();
}

// Tries the wanted kinds first, by identifier and then by text, then the same two over elements of
// every kind, and last the name of a kind. A wanted kind whose text matches therefore beats
// another kind whose identifier matches. Within one query and kind, the order of `kinds` decides
// before the layer does.
ui::ElementRef HostSession::findTarget(const std::string& target,
                                       const std::vector<ui::Kind>& kinds,
                                       std::string& error) const {
    const auto* runtime = pane(error);
    if (!runtime) {
        return nullptr;
    }
    auto shown = runtime->presentations();
    // The last presentation in the list is taken as the one on top.
    std::string topLayer = shown.empty() ? std::string() : shown.back()->identity();
    // The first match among `found`, in the layer on top when one there matches.
    auto best = [&](const std::vector<ui::ElementRef>& found) -> ui::ElementRef {
        for (const auto& element : found) {
            if (element->layer() == topLayer) {
                return element;
            }
        }
        // Without a match on top, an element of a lower layer is still returned, so a result does
        // not prove that the element is on the top layer.
        return found.empty() ? nullptr : found.front();
    };
    std::vector<ui::Query> queries = {ui::Query::identifier(target), ui::Query::label(target)};
    for (const auto& query : queries) {
        for (auto kind : kinds) {
            if (auto element = best(ui::findAll(*runtime, query.andKind(kind)))) {
                return element;
            }
        }
    }
    // This pass ignores `kinds`, so callers can receive an element of a kind they did not ask for
    // and must check it before acting on it.
    for (const auto& query : queries) {
        if (auto element = best(ui::findAll(*runtime, query))) {
            return element;
        }
    }
    // A control with neither (the help button) goes by its kind, as the outline names it.
    for (auto kind = ui::Kind::empty; kind < ui::Kind::toolbar;
         kind = static_cast<ui::Kind>(static_cast<int>(kind) + 1)) {
        // Kind names must match in full and come last, so an identifier or text equal to a kind's
        // name takes precedence.
        if (ui::kindName(kind) == target) {
            if (auto element = best(ui::findAll(*runtime, ui::Query::kind(kind)))) {
                return element;
            }
        }
    }
    error = "nothing on screen is called \"" + target +
            "\"; expected an accessibility identifier, a text or a kind that `show` prints";
    return nullptr;
}

// Builds the text from current state alone and changes nothing.
std::string HostSession::screen() const {
    std::string text;
    if (!host_->isSelected()) {
        text = "The pane is not selected.\n";
    } else if (!host_->pane()) {
        text = "The pane shows no view.\n";
    } else {
        // Onboarding pages are appended separately because their content lives in native views,
        // outside the rendered element tree.
        text = ui::renderText(*host_->pane()->root()) + describeOnboardingPages(*host_->pane());
    }
    // The platform's sheets are looked up on the device, not in the pane, so they are listed even
    // when the pane is unselected or shows no view.
    const auto& dialogs = device_->setupDialogs();
    for (auto [kind, name] :
         {std::pair{Kind::enable, "enable"}, std::pair{Kind::disable, "disable"},
          std::pair{Kind::improve, "improve"}}) {
        // However many requests of one kind wait, that kind gets a single line.
        if (dialogs.waiting(kind) > 0) {
            text += std::string("Platform sheet: the ") + name + " confirmation waits (confirm " +
                    name + " yes|no)\n";
        }
    }
    if (device_->deleteHistory().alertsShown() > 0) {
        text += "Platform sheet: the delete-history alert waits (history 1000|1001)\n";
    }
    const auto& controllers = device_->voiceTriggerTraining().controllers();
    // The list can hold controllers that are not running, so its being non-empty is not enough;
    // one running controller is what brings up the line.
    if (std::any_of(controllers.begin(), controllers.end(),
                    [](const auto& controller) { return controller->isRunning(); })) {
        text += "Platform sheet: the voice training runs (training done|failed)\n";
    }
    return text;
}

}  // namespace elvo::host
