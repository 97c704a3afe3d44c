// Command lines of the settings-host program (typed, or read from a script file): arbitrary
// bytes, one line at a time, through the parser and the session that runs them on the pane, each
// line as it stands or with its first word replaced by a real command so that the arguments of
// every command are reached. Nothing may crash or trip a sanitizer, and a parse error never comes
// with a command.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/HostSession.h"

namespace {

struct Session {
    Session()
        : session(elvo::host::HostSession::start({}).session),
          names(elvo::host::HostSession::commandNames()) {
        if (!session) {
            std::abort();
        }
    }
    std::unique_ptr<elvo::host::HostSession> session;
    std::vector<std::string> names;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session fuzzed;
    auto& session = *fuzzed.session;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::ostringstream sink;
    while (!input.empty()) {
        auto end = input.find('\n');
        std::string line(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

        if (!line.empty() && static_cast<unsigned char>(line.front()) >= 0x80) {
            auto choice = static_cast<unsigned char>(line.front()) - 0x80u;
            line = fuzzed.names[choice % fuzzed.names.size()] + " " + line.substr(1);
        }
        auto parsed = elvo::host::HostSession::parse(line);
        if (!parsed.error.empty() && parsed.command) {
            std::abort();
        }
        if (parsed.command && parsed.command->name != "quit") {
            session.execute(*parsed.command, sink);
        }
        sink.str({});
    }
    // The next input starts on the selected pane.
    if (!session.settingsHost().isSelected()) {
        session.settingsHost().select();
    }
    return 0;
}
