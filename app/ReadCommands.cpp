// Reading what the device holds: a preference, the log, the state file.

#include "app/HostSession.h"

namespace elvo::host {

std::string HostSession::read(const Arguments& arguments, std::ostream& out) {
    auto value = device_->preferenceDomains()->copyValue(arguments[1], arguments[0]);
    out << arguments[0] << " " << arguments[1] << " = "
        << (value ? value->description() : std::string("nil")) << "\n";
    return {};
}

std::string HostSession::log(const Arguments& arguments, std::ostream& out) {
    bool all = false;
    if (!arguments.empty()) {
        if (arguments[0] != "all") {
            return "expected log [all]";
        }
        all = true;
    }
    auto entries = logCapture_->entries();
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
    if (auto refusal = file->refusal()) {
        out << "It is not written: " << *refusal << "\n";
    }
    out << file->serialize() << "\n";
    return {};
}

}  // namespace elvo::host
