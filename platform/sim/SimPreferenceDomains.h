#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/foundation/PreferenceDomains.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The device's preference domains, from the profile's "preferences" (domain to key to value) and
// "managedPreferences" (values forced by device management). Thread-safe.
class SimPreferenceDomains : public foundation::PreferenceDomains {
public:
    explicit SimPreferenceDomains(const ProfileSection& profile);

    std::optional<plist::Value> copyValue(const std::string& key,
                                          const std::string& domain) const override;
    void setValue(const std::string& key, std::optional<plist::Value> value,
                  const std::string& domain) override;
    bool synchronize(const std::string& domain) override;
    bool isForced(const std::string& key, const std::string& domain) const override;

    // Management forces (or, with nothing, releases) a value.
    void setManagedValue(const std::string& key, std::optional<plist::Value> value,
                         const std::string& domain);
    // Every user-set value, for the state file.
    std::map<std::string, plist::Dictionary> userValues() const;
    void replaceUserValues(std::map<std::string, plist::Dictionary> values);
    int synchronizeCount() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, plist::Dictionary> user_;
    std::map<std::string, plist::Dictionary> managed_;
    int synchronizeCount_ = 0;
};

}  // namespace platform::sim
