// Reading what the device holds: a preference, the log, the state file.

#include "app/HostSession.h"

namespace elvo::host {

std::string HostSession::read(const Arguments& arguments, std::ostream& out) {
    // The two words are passed in the opposite order to the one in which they are typed and
    // printed.
    auto value = device_->preferenceDomains()->copyValue(arguments[1], arguments[0]);
    out << arguments[0] << " " << arguments[1] << " = "
        << (value ? value->description() : std::string("nil")) << "\n";
    return {};
}

std::string HostSession::log(const Arguments& arguments, std::ostream& out) {
    if (!arguments.empty() && arguments[0] == "calls") {
        if (arguments.size() > 2) {
            return "expected log calls [SERVICE]";
        }
        // The calls since the last `log calls`, of one service when it is named.
        platform::sim::ServiceCallFilter filter;
        if (arguments.size() == 2) {
            filter.service = arguments[1];
        }
        auto& journal = device_->journal();
        out << journal.text(filter);
        // Clears the whole journal, not just the service asked for: after `log calls A`, earlier
        // calls to other services no longer show up in the next `log calls`.
        journal.clear();
        return {};
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0] != "all")) {
        return "expected log [all] | log calls [SERVICE]";
    }
    bool all = !arguments.empty();
    auto entries = logCapture_->entries();
    // Plain `log` goes on from where the last one stopped: with 5 lines shown and 8 captured it
    // prints indexes 5 to 7. `log all` starts from 0, and it moves the mark too, so a plain `log`
    // after it shows only newer lines.
    for (std::size_t i = all ? 0 : logLinesShown_; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        out << platform::log::levelName(entry.level) << " " << entry.subsystem << " "
            << entry.message << "\n";
    }
    logLinesShown_ = entries.size();
    return {};
}

std::string HostSession::state(const Arguments&, std::ostream& out) {
    const auto& file = device_->stateFile();
    if (auto path = file->path()) {
        out << "State file " << path->string() << "\n";
    } else {
        out << "No state file: nothing is kept after the session.\n";
    }
    // Asked separately from the path, and the serialized state follows in either case, so the
    // command shows the current state even when nothing is written.
    if (auto refusal = file->refusal()) {
        out << "It is not written: " << *refusal << "\n";
    }
    out << file->serialize() << "\n";
    return {};
}

}  // namespace elvo::host
