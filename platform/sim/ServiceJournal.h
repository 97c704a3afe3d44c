#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/foundation/PropertyList.h"

namespace platform::sim {

// One call to a simulated service: which service and operation, the arguments as texts, and the
// thread it came on ("main" on the main queue, else "thread N" with N counted from 1 in the order
// threads first call).
struct ServiceCall {
    std::uint64_t sequence = 0;
    std::string service;
    std::string operation;
    std::vector<std::string> arguments;
    std::string thread;

    // "AssistantPreferences.setLanguageCode(fr-FR) on main"
    std::string text() const;
};

// Which calls to read; an empty field matches every call.
struct ServiceCallFilter {
    std::string service = {};
    std::string operation = {};
    std::string thread = {};

    bool matches(const ServiceCall& call) const;
};

// The simulated device's journal of service calls, off by default. Each simulated operation
// records itself with one recordServiceCall() line; while the journal is off that costs one
// check and the arguments are not formatted. Safe to use from any thread.
class ServiceJournal {
  public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    void record(std::string_view service, std::string_view operation,
                std::vector<std::string> arguments);

    std::vector<ServiceCall> calls(const ServiceCallFilter& filter = {}) const;
    std::size_t count(const ServiceCallFilter& filter = {}) const;
    // One line per call, in order, each as ServiceCall::text().
    std::string text(const ServiceCallFilter& filter = {}) const;
    // Forgets the calls so far; the thread numbers stay.
    void clear();

    // The journal of the current platform's device, or nothing.
    static std::shared_ptr<ServiceJournal> current();

  private:
    std::string threadName();

    std::atomic<bool> enabled_{false};
    mutable std::mutex mutex_;
    std::uint64_t nextSequence_ = 1;
    std::vector<ServiceCall> calls_;
    std::map<std::thread::id, int> threadNumbers_;
};

// An argument as the journal shows it: texts as they are, Booleans as "true"/"false", numbers as
// property lists write them, an absent optional as "nil", lists in brackets, maps in braces,
// identifiers by their text and other values by their description().
template <class T>
std::string journalText(const T& value);

namespace journal_detail {
template <class T>
struct isOptional : std::false_type {};
template <class T>
struct isOptional<std::optional<T>> : std::true_type {};
template <class T>
struct isVector : std::false_type {};
template <class T>
struct isVector<std::vector<T>> : std::true_type {};
template <class T>
struct isVector<std::set<T>> : std::true_type {};
template <class T>
struct isMap : std::false_type {};
template <class K, class V>
struct isMap<std::map<K, V>> : std::true_type {};
}  // namespace journal_detail

template <class T>
std::string journalText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return plist::Value(static_cast<double>(value)).description();
    } else if constexpr (std::is_same_v<T, plist::Dictionary>) {
        return plist::description(value);
    } else if constexpr (journal_detail::isOptional<T>::value) {
        return value ? journalText(*value) : std::string("nil");
    } else if constexpr (journal_detail::isVector<T>::value) {
        std::string text = "[";
        for (const auto& element : value) {
            text += (text.size() > 1 ? ", " : "") + journalText(element);
        }
        return text + "]";
    } else if constexpr (journal_detail::isMap<T>::value) {
        std::string text = "{";
        for (const auto& [key, element] : value) {
            text += (text.size() > 1 ? ", " : "") + journalText(key) + ": " + journalText(element);
        }
        return text + "}";
    } else if constexpr (requires { value.uuidString(); }) {
        return value.uuidString();
    } else {
        return value.description();
    }
}

// Records a call in the current device's journal when it is on.
template <class... Args>
void recordServiceCall(std::string_view service, std::string_view operation,
                       const Args&... arguments) {
    auto journal = ServiceJournal::current();
    if (journal && journal->enabled()) {
        journal->record(service, operation, {journalText(arguments)...});
    }
}

}  // namespace platform::sim
