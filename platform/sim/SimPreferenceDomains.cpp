/*
 * Holds preferences in two layers of domain, key and value: one set by the user and one forced by
 * management. Reads look in the managed layer first, and writes through setValue() reach only the
 * user layer. One mutex guards both layers and the outcome of the last synchronize. Saving runs
 * from synchronize() through the state file back into saveState(), which takes the same mutex, so
 * no lock may be held across it. Neither layer keeps a domain without keys.
 */
#include "platform/sim/SimPreferenceDomains.h"

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/TypedPropertyList.h"

namespace platform::sim {

namespace {

using Domains = std::map<std::string, plist::Dictionary>;

// Loads one layer. A domain that is not an object is reported and skipped while the rest still
// load, and an empty one is left out.
Domains readDomains(const ProfileSection& section) {
    Domains domains;
    for (const auto& domain : section.keys()) {
        auto value = section.propertyList(domain);
        if (!value) {
            continue;
        }
        if (auto dict = value->dictionary()) {
            if (!dict->empty()) {
                domains[domain] = *dict;
            }
        } else {
            section.reject(domain, "an object of preference keys");
        }
    }
    return domains;
}

// The result points into the map, so it holds only while the caller keeps the mutex and leaves the
// entry alone; callers copy the value or test for null before unlocking.
const plist::Value* lookUp(const Domains& domains, const std::string& key,
                           const std::string& domain) {
    auto d = domains.find(domain);
    if (d == domains.end()) {
        return nullptr;
    }
    auto it = d->second.find(key);
    return it == d->second.end() ? nullptr : &it->second;
}

// An absent value removes the key, and a domain without keys goes with its last one.
void write(Domains& domains, const std::string& key, std::optional<plist::Value> value,
           const std::string& domain) {
    if (value) {
        domains[domain][key] = std::move(*value);
    } else if (auto d = domains.find(domain); d != domains.end()) {
        // Removal goes through find() rather than operator[], so removing from an unknown domain
        // does not create it.
        d->second.erase(key);
        if (d->second.empty()) {
            domains.erase(d);
        }
    }
}

}  // namespace

SimPreferenceDomains::SimPreferenceDomains(const ProfileSection& profile,
                                           std::shared_ptr<SimStateFile> stateFile)
    : stateFile_(std::move(stateFile)),
      user_(readDomains(profile.section("preferences"))),
      managed_(readDomains(profile.section("managedPreferences"))) {}

std::optional<plist::Value> SimPreferenceDomains::copyValue(const std::string& key,
                                                            const std::string& domain) const {
    recordServiceCall("PreferenceDomains", "copyValue", key, domain);
    std::lock_guard lock(mutex_);
    // The order decides who wins: with 1 managed and 2 set by the user for the same key, the loop
    // returns 1 and never looks at the 2.
    for (const auto* layer : {&managed_, &user_}) {
        if (const auto* value = lookUp(*layer, key, domain)) {
            return *value;
        }
    }
    return std::nullopt;
}

void SimPreferenceDomains::setValue(const std::string& key, std::optional<plist::Value> value,
                                    const std::string& domain) {
    recordServiceCall("PreferenceDomains", "setValue", key, value, domain);
    std::lock_guard lock(mutex_);
    // The write is dropped without a sign to the caller, and the user's earlier value stays
    // underneath. With user 2 and managed 1, setting 3 changes nothing, and once management
    // releases the key copyValue() gives 2.
    if (lookUp(managed_, key, domain)) {
        return;
    }
    write(user_, key, std::move(value), domain);
}

// The domain argument is not used: a call for any domain saves the whole state file.
bool SimPreferenceDomains::synchronize(const std::string&) {
    recordServiceCall("PreferenceDomains", "synchronize");
    {
        // Counted before the save, so failed attempts count too. The inner scope releases the
        // mutex, which is not recursive; holding it into save() would deadlock.
        std::lock_guard lock(mutex_);
        ++synchronizeCount_;
    }
    // Outside the lock: saving reads the values back through saveState().
    std::string error = stateFile_ ? stateFile_->save() : "";
    std::lock_guard lock(mutex_);
    // A successful save clears the error that an earlier failure left.
    synchronizeError_ = error.empty() ? std::nullopt : std::optional<std::string>(error);
    return error.empty();
}

std::optional<std::string> SimPreferenceDomains::synchronizeError() const {
    std::lock_guard lock(mutex_);
    return synchronizeError_;
}

bool SimPreferenceDomains::isForced(const std::string& key, const std::string& domain) const {
    recordServiceCall("PreferenceDomains", "isForced", key, domain);
    std::lock_guard lock(mutex_);
    return lookUp(managed_, key, domain) != nullptr;
}

void SimPreferenceDomains::setManagedValue(const std::string& key,
                                           std::optional<plist::Value> value,
                                           const std::string& domain) {
    std::lock_guard lock(mutex_);
    // Does not touch the user layer, so forcing a key hides the user's value and releasing it
    // brings that value back.
    write(managed_, key, std::move(value), domain);
}

std::map<std::string, plist::Dictionary> SimPreferenceDomains::userValues() const {
    std::lock_guard lock(mutex_);
    return user_;
}

void SimPreferenceDomains::replaceUserValues(std::map<std::string, plist::Dictionary> values) {
    // Keeps the rule that no stored domain is empty. It works on the argument, which no other
    // thread sees, so it needs no lock yet.
    std::erase_if(values, [](const auto& domain) { return domain.second.empty(); });
    std::lock_guard lock(mutex_);
    user_ = std::move(values);
}

int SimPreferenceDomains::synchronizeCount() const {
    std::lock_guard lock(mutex_);
    return synchronizeCount_;
}

nlohmann::json SimPreferenceDomains::saveState() const {
    nlohmann::json state = nlohmann::json::object();
    // Walks a copy taken under the lock, so converting the values does not block other threads.
    // Managed values are left out and thus never reach the saved state.
    for (const auto& [domain, values] : userValues()) {
        nlohmann::json keys = nlohmann::json::object();
        for (const auto& [key, value] : values) {
            keys[key] = typedJson(value);
        }
        state[domain] = std::move(keys);
    }
    return state;
}

std::function<void()> SimPreferenceDomains::readState(const ProfileSection& section) {
    // Parsing happens now, into a local map, and the live values change only when the returned
    // function runs. That function captures this object, which must outlive it, and moves the map
    // out, so it is meant to run once.
    Domains domains;
    for (const auto& domain : section.keys()) {
        ProfileSection keys = section.section(domain);
        for (const auto& key : keys.keys()) {
            // A key whose value cannot be read is skipped, and a domain appears only once one of
            // its keys has been read.
            if (auto value = keys.typedPropertyList(key)) {
                domains[domain][key] = std::move(*value);
            }
        }
    }
    return
        [this, domains = std::move(domains)]() mutable { replaceUserValues(std::move(domains)); };
}

}  // namespace platform::sim
