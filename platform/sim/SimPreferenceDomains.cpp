#include "platform/sim/SimPreferenceDomains.h"

namespace platform::sim {

namespace {

std::map<std::string, plist::Dictionary> readDomains(const ProfileSection& section) {
    std::map<std::string, plist::Dictionary> domains;
    for (const auto& domain : section.keys()) {
        auto value = section.propertyList(domain);
        if (!value) {
            continue;
        }
        if (auto dict = value->dictionary()) {
            domains[domain] = *dict;
        } else {
            section.reject(domain, "an object of preference keys");
        }
    }
    return domains;
}

}  // namespace

SimPreferenceDomains::SimPreferenceDomains(const ProfileSection& profile)
    : user_(readDomains(profile.section("preferences"))),
      managed_(readDomains(profile.section("managedPreferences"))) {}

std::optional<plist::Value> SimPreferenceDomains::copyValue(const std::string& key,
                                                            const std::string& domain) const {
    std::lock_guard lock(mutex_);
    for (const auto* layer : {&managed_, &user_}) {
        auto d = layer->find(domain);
        if (d != layer->end()) {
            auto it = d->second.find(key);
            if (it != d->second.end()) {
                return it->second;
            }
        }
    }
    return std::nullopt;
}

void SimPreferenceDomains::setValue(const std::string& key, std::optional<plist::Value> value,
                                    const std::string& domain) {
    std::lock_guard lock(mutex_);
    if (value) {
        user_[domain][key] = std::move(*value);
    } else if (auto d = user_.find(domain); d != user_.end()) {
        d->second.erase(key);
    }
}

bool SimPreferenceDomains::synchronize(const std::string&) {
    std::lock_guard lock(mutex_);
    ++synchronizeCount_;
    return true;
}

bool SimPreferenceDomains::isForced(const std::string& key, const std::string& domain) const {
    std::lock_guard lock(mutex_);
    auto d = managed_.find(domain);
    return d != managed_.end() && d->second.count(key) > 0;
}

void SimPreferenceDomains::setManagedValue(const std::string& key, std::optional<plist::Value> value,
                                           const std::string& domain) {
    std::lock_guard lock(mutex_);
    if (value) {
        managed_[domain][key] = std::move(*value);
    } else if (auto d = managed_.find(domain); d != managed_.end()) {
        d->second.erase(key);
    }
}

std::map<std::string, plist::Dictionary> SimPreferenceDomains::userValues() const {
    std::lock_guard lock(mutex_);
    return user_;
}

void SimPreferenceDomains::replaceUserValues(std::map<std::string, plist::Dictionary> values) {
    std::lock_guard lock(mutex_);
    user_ = std::move(values);
}

int SimPreferenceDomains::synchronizeCount() const {
    std::lock_guard lock(mutex_);
    return synchronizeCount_;
}

}  // namespace platform::sim
