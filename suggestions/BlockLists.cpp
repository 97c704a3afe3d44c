/*
 * Answers and changes per-app permissions by reading and rewriting lists of blocked bundle
 * identifiers in a shared preference domain. The public functions only choose the key and the name
 * used in the log; isAllowed() and setAllowed() do the work, and both get their list from
 * readList(). Nothing is cached except the last malformed value logged per key.
 */
#include "suggestions/BlockLists.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "platform/Platform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PreferenceDomains.h"
#include "platform/services/SuggestionsDomain.h"

namespace elvo {

namespace {

namespace plist = platform::plist;
namespace suggestions = platform::services::suggestions;

// A malformed value is logged once, not on every read of every render: the last one logged per
// key is remembered, and a different malformed value is logged again.
void noteMalformed(std::string_view function, const std::string& key, const plist::Value& value,
                   std::string_view problem) {
    // Shared by all callers, so a value already logged during a read isn't logged again during a
    // write. The mutex guards the map against calls from several threads.
    static std::mutex mutex;
    static std::map<std::string, plist::Value> lastLogged;
    {
        std::lock_guard lock(mutex);
        auto [entry, inserted] = lastLogged.try_emplace(key, value);
        // For malformed values A, A, B, A under one key this logs the first A, then B, then A
        // again. A well-formed value in between doesn't clear the memory.
        if (!inserted && entry->second == value) {
            return;
        }
        entry->second = value;
    }
    // Logged after the lock is released, so other callers don't wait for the log.
    Log::info({}, function, "The block list " + key + " " + std::string(problem));
}

// The texts of the list under the key; empty when it is absent or not an array.
std::vector<std::string> readList(std::string_view function, const std::string& key) {
    auto value = platform::service<platform::foundation::PreferenceDomains>()->copyValue(
        key, suggestions::domain);
    std::vector<std::string> list;
    // An absent key is normal and isn't logged.
    if (!value) {
        return list;
    }
    const auto* array = value->array();
    if (!array) {
        noteMalformed(function, key, *value, "is not an array; it counts as empty");
        return list;
    }
    list.reserve(array->size());
    for (const auto& element : *array) {
        if (const auto* text = element.string()) {
            list.push_back(*text);
        }
    }
    // A shorter list means that elements were skipped: two texts and a number give 2 against 3.
    if (list.size() != array->size()) {
        noteMalformed(function, key, *value,
                      "holds elements that are not texts; they are ignored and dropped at its "
                      "next write");
    }
    return list;
}

// Allowed means not listed, so an absent or unreadable list allows every app.
bool isAllowed(std::string_view function, const std::string& key, const std::string& bundleId) {
    auto list = readList(function, key);
    return std::find(list.begin(), list.end(), bundleId) == list.end();
}

void setAllowed(std::string_view function, const std::string& key, const std::string& bundleId,
                bool allowed) {
    // Starts from the current list, so that entries for other apps survive the rewrite.
    auto list = readList(function, key);
    if (allowed) {
        // Removes all copies; a single one left behind would keep the app blocked.
        std::erase(list, bundleId);
    } else if (std::find(list.begin(), list.end(), bundleId) == list.end()) {
        list.push_back(bundleId);
    }
    // Stored also when unchanged or empty: the key then holds an empty array.
    plist::Array stored(list.begin(), list.end());
    platform::service<platform::foundation::PreferenceDomains>()->setValue(
        key, plist::Value(std::move(stored)), suggestions::domain);
    // Posted after the write, so a listener that reads the list in response doesn't do so ahead of
    // it. An unchanged list is announced too.
    platform::service<platform::foundation::SystemNotifyCenter>()->post(
        suggestions::settingsChangedNotification);
}

}  // namespace

bool canLearnFromApp(const std::string& bundleId) {
    return isAllowed("canLearnFromApp(_:)", suggestions::learnBlockListKey, bundleId);
}

void setCanLearnFromApp(const std::string& bundleId, bool allowed) {
    setAllowed("setCanLearnFromApp(_:_:)", suggestions::learnBlockListKey, bundleId, allowed);
}

bool canShowSuggestionsInApp(const std::string& bundleId) {
    return isAllowed("canShowSuggestionsInApp(_:)", suggestions::showBlockListKey, bundleId);
}

void setCanShowSuggestionsInApp(const std::string& bundleId, bool allowed) {
    setAllowed("setCanShowSuggestionsInApp(_:_:)", suggestions::showBlockListKey, bundleId,
               allowed);
}

}  // namespace elvo
