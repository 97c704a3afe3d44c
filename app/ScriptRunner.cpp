/*
 * Feeds a stream to the session line by line, stopping at the first error or quit. A line that
 * parses to neither an error nor a command is passed over but still counted.
 */
#include "app/ScriptRunner.h"

namespace elvo::host {

int runScript(HostSession& session, std::istream& in, const std::string& name, std::ostream& out,
              std::ostream& err, bool echo) {
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        auto parsed = HostSession::parse(line);
        HostSession::Outcome outcome;
        if (!parsed.error.empty()) {
            outcome.error = parsed.error;
        } else if (parsed.command) {
            if (echo) {
                // Trims the echo, including the carriage return of a CRLF line: "  tap OK \r" is
                // echoed as "> tap OK".
                auto first = line.find_first_not_of(" \t");
                auto last = line.find_last_not_of(" \t\r");
                out << "> " << line.substr(first, last - first + 1) << "\n";
            }
            outcome = session.execute(*parsed.command, out);
        }
        if (!outcome.error.empty()) {
            // Flushed first so the transcript so far comes out before the error.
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
