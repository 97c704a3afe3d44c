#include "app/ScriptRunner.h"

namespace elvo::host {

int runScript(HostSession& session, std::istream& in, const std::string& name, std::ostream& out,
              std::ostream& err, bool echo) {
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        auto parsed = parseCommandLine(line);
        HostSession::Outcome outcome;
        if (!parsed.error.empty()) {
            outcome.error = parsed.error;
        } else if (parsed.command) {
            if (echo) {
                out << "> " << quoteWord(parsed.command->name);
                for (const auto& word : parsed.command->arguments) {
                    out << " " << quoteWord(word);
                }
                out << "\n";
            }
            outcome = session.execute(*parsed.command, out);
        }
        if (!outcome.error.empty()) {
            out.flush();
            err << name << ":" << number << ": " << outcome.error << "\n";
            return 1;
        }
        if (outcome.quit) {
            break;
        }
    }
    return 0;
}

}  // namespace elvo::host
