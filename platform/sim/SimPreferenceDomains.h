#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/foundation/PreferenceDomains.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimStateFile.h"

namespace platform::sim {

// The device's preference domains, from the profile's "preferences" (domain to key to value) and
// "managedPreferences" (values forced by device management). A forced value wins over the
// user's and a write to a forced key changes nothing. User-set values are the lasting state:
// every synchronize writes them to the device's state file, when it has one. Thread-safe.
class SimPreferenceDomains : public foundation::PreferenceDomains, public SimPersistentFacility {
  public:
    explicit SimPreferenceDomains(const ProfileSection& profile,
                                  std::shared_ptr<SimStateFile> stateFile = nullptr);

    std::optional<plist::Value> copyValue(const std::string& key,
                                          const std::string& domain) const override;
    void setValue(const std::string& key, std::optional<plist::Value> value,
                  const std::string& domain) override;
    // False when the state file could not be written; synchronizeError() says why.
    bool synchronize(const std::string& domain) override;
    std::optional<std::string> synchronizeError() const override;
    bool isForced(const std::string& key, const std::string& domain) const override;

    // Management forces (or, with nothing, releases) a value.
    void setManagedValue(const std::string& key, std::optional<plist::Value> value,
                         const std::string& domain);
    // Every user-set value.
    std::map<std::string, plist::Dictionary> userValues() const;
    void replaceUserValues(std::map<std::string, plist::Dictionary> values);
    int synchronizeCount() const;

    std::string stateSection() const override { return "preferences"; }
    nlohmann::json saveState() const override;
    std::function<void()> readState(const ProfileSection& section) override;

  private:
    std::shared_ptr<SimStateFile> stateFile_;
    mutable std::mutex mutex_;
    std::map<std::string, plist::Dictionary> user_;
    std::map<std::string, plist::Dictionary> managed_;
    int synchronizeCount_ = 0;
    std::optional<std::string> synchronizeError_;
};

}  // namespace platform::sim
