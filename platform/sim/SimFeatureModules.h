#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/FeatureFlagChecker.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The feature-module system, from the profile's "featureFlags" ({"Domain/feature": true, ...};
// a flag not listed is off). Every manager it makes shares its flag table; the flags of the
// manager that runs are what ModuleReference finds. Thread-safe.
class SimFeatureModules : public services::FeatureModuleSystem,
                          public std::enable_shared_from_this<SimFeatureModules> {
  public:
    explicit SimFeatureModules(const ProfileSection& profile);

    std::shared_ptr<services::FeatureModuleManager> makeManager(
        std::vector<services::FeatureModuleType> moduleTypes) override;
    std::shared_ptr<services::FeatureModule> runningModule(
        services::FeatureModuleType type) const override;

    void setFlag(const services::FeatureFlag& flag, bool enabled);
    bool flag(const services::FeatureFlag& flag) const;

    // Fault: the next manager start fails with this error text.
    void failNextStart(std::string error);

    int managersMade() const;
    int managersRunning() const;
    // The module list of the last manager made.
    std::vector<services::FeatureModuleType> lastModuleTypes() const;

  private:
    class Manager;
    class FlagChecker;

    std::optional<services::ModuleError> managerStarted(Manager* manager);
    void managerStopped(Manager* manager);

    mutable std::mutex mutex_;
    std::map<std::string, bool> flags_;
    std::optional<std::string> nextStartError_;
    int managersMade_ = 0;
    std::vector<Manager*> running_;
    std::vector<services::FeatureModuleType> lastModuleTypes_;
    std::shared_ptr<FlagChecker> checker_;
};

}  // namespace platform::sim
