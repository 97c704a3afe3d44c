/*
 * Keeps a numbered list of service calls and reads it back through filters. record() stores each
 * call under the mutex with the next sequence number and the caller's thread name. calls() copies
 * the matching entries out under the same mutex, and count() and text() work on that copy without
 * locking themselves. threadName() changes the thread table without taking the mutex, so its
 * caller must hold it, as record() does.
 */
#include "platform/sim/ServiceJournal.h"

#include <algorithm>

#include "platform/Platform.h"

namespace platform::sim {

std::string ServiceCall::text() const {
    std::string line = service + "." + operation + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        line += (i ? ", " : "") + arguments[i];
    }
    return line + ") on " + thread;
}

bool ServiceCallFilter::matches(const ServiceCall& call) const {
    return (service.empty() || service == call.service) &&
           (operation.empty() || operation == call.operation) &&
           (thread.empty() || thread == call.thread);
}

std::string ServiceJournal::threadName() {
    if (Platform::hasCurrent() && Platform::current().mainQueue().isCurrent()) {
        return "main";
    }
    // emplace() leaves an existing entry alone, so a known thread keeps its number. The size is
    // read before the insertion: the first thread gets 0 + 1 = 1, the third gets 3.
    auto [it, added] = threadNumbers_.emplace(std::this_thread::get_id(),
                                              static_cast<int>(threadNumbers_.size()) + 1);
    return "thread " + std::to_string(it->second);
}

void ServiceJournal::record(std::string_view service, std::string_view operation,
                            std::vector<std::string> arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back({nextSequence_++, std::string(service), std::string(operation),
                      std::move(arguments), threadName()});
}

std::vector<ServiceCall> ServiceJournal::calls(const ServiceCallFilter& filter) const {
    std::lock_guard lock(mutex_);
    std::vector<ServiceCall> result;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(result),
                 [&](const ServiceCall& call) { return filter.matches(call); });
    return result;
}

std::size_t ServiceJournal::count(const ServiceCallFilter& filter) const {
    return calls(filter).size();
}

std::string ServiceJournal::text(const ServiceCallFilter& filter) const {
    std::string text;
    for (const auto& call : calls(filter)) {
        text += call.text() + "\n";
    }
    return text;
}

void ServiceJournal::clear() {
    std::lock_guard lock(mutex_);
    // nextSequence_ is not reset, so after three calls and a clear the next call is number 4.
    calls_.clear();
}

std::shared_ptr<ServiceJournal> ServiceJournal::current() {
    return Platform::hasCurrent() ? Platform::current().find<ServiceJournal>() : nullptr;
}

}  // namespace platform::sim
