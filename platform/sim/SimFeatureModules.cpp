/*
 * Simulates a module system in which managers are made, started and stopped, and a lookup searches
 * the running ones for a module type. Managers and the flag checker hold only weak references back
 * to the system, while the system keeps raw pointers to started managers and drops them on stop.
 * One mutex guards the flag table, the running list, the pending start error and the records of
 * managers made.
 */
#include "platform/sim/SimFeatureModules.h"

#include <algorithm>
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::FeatureModuleType;

class SimFeatureModules::FlagChecker : public services::FeatureFlagChecker {
  public:
    explicit FlagChecker(std::weak_ptr<SimFeatureModules> system) : system_(std::move(system)) {}
    bool isEnabled(const services::FeatureFlag& flag) const override {
        recordServiceCall("FeatureFlagChecker", "isEnabled", flag);
        auto system = system_.lock();
        // Once the system is destroyed, every flag reads as off.
        return system && system->flag(flag);
    }

  private:
    std::weak_ptr<SimFeatureModules> system_;
};

class SimFeatureModules::Manager : public services::FeatureModuleManager {
  public:
    Manager(std::weak_ptr<SimFeatureModules> system, std::vector<FeatureModuleType> types)
        : system_(std::move(system)), types_(std::move(types)) {}
    // running_ holds raw pointers, so a manager must leave the list before its memory goes. If a
    // lookup holds the mutex, this waits for it to finish, with types_ still intact.
    ~Manager() override { stop(); }

    const std::vector<FeatureModuleType>& moduleTypes() const override {
        recordServiceCall("FeatureModuleManager", "moduleTypes");
        return types_;
    }

    std::optional<services::ModuleError> start(bool) override {
        recordServiceCall("FeatureModuleManager", "start");
        auto system = system_.lock();
        if (!system) {
            return services::ModuleError{"the module system is gone"};
        }
        return system->managerStarted(this);
    }

    void stop() override {
        recordServiceCall("FeatureModuleManager", "stop");
        if (auto system = system_.lock()) {
            system->managerStopped(this);
        }
    }

  private:
    std::weak_ptr<SimFeatureModules> system_;
    std::vector<FeatureModuleType> types_;
};

SimFeatureModules::SimFeatureModules(const ProfileSection& profile) {
    auto section = profile.section("featureFlags");
    for (const auto& key : section.keys()) {
        // The key must equal the text that FeatureFlag::description() returns, because flag() and
        // setFlag() use that as the map key.
        flags_[key] = section.boolean(key, false);
    }
}

std::shared_ptr<services::FeatureModuleManager> SimFeatureModules::makeManager(
    std::vector<FeatureModuleType> moduleTypes) {
    recordServiceCall("FeatureModuleSystem", "makeManager", moduleTypes);
    std::lock_guard lock(mutex_);
    ++managersMade_;
    lastModuleTypes_ = moduleTypes;
    if (!checker_) {
        // Made on first use, not in the constructor, because weak_from_this() is empty until a
        // shared_ptr owns the system. Later managers share this checker.
        checker_ = std::make_shared<FlagChecker>(weak_from_this());
    }
    return std::make_shared<Manager>(weak_from_this(), std::move(moduleTypes));
}

std::optional<services::ModuleError> SimFeatureModules::managerStarted(Manager* manager) {
    std::lock_guard lock(mutex_);
    if (nextStartError_) {
        // Taking the error out makes the fault last for one start only; that start leaves running_
        // unchanged.
        auto error = std::exchange(nextStartError_, std::nullopt);
        return services::ModuleError{*error};
    }
    // Starting a manager twice keeps a single entry, so managersRunning() counts it once and one
    // stop removes it.
    if (std::find(running_.begin(), running_.end(), manager) == running_.end()) {
        running_.push_back(manager);
    }
    return std::nullopt;
}

void SimFeatureModules::managerStopped(Manager* manager) {
    std::lock_guard lock(mutex_);
    // Erasing a pointer that is not listed does nothing, so stopping before a start, or again from
    // the destructor, has no effect on the list.
    std::erase(running_, manager);
}

std::shared_ptr<services::FeatureModule> SimFeatureModules::runningModule(
    FeatureModuleType type) const {
    recordServiceCall("FeatureModuleSystem", "runningModule", type);
    std::lock_guard lock(mutex_);
    for (const auto* manager : running_) {
        // moduleTypes() journals a call of its own, so a lookup adds one entry for each running
        // manager it examines.
        const auto& types = manager->moduleTypes();
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            continue;
        }
        // Only the flag checker has an object to return; for other types the search runs on and
        // ends in null.
        if (type == FeatureModuleType::featureFlagChecker) {
            return checker_;
        }
    }
    return nullptr;
}

void SimFeatureModules::setFlag(const services::FeatureFlag& flag, bool enabled) {
    std::lock_guard lock(mutex_);
    flags_[flag.description()] = enabled;
}

bool SimFeatureModules::flag(const services::FeatureFlag& flag) const {
    std::lock_guard lock(mutex_);
    auto it = flags_.find(flag.description());
    return it != flags_.end() && it->second;
}

void SimFeatureModules::failNextStart(std::string error) {
    std::lock_guard lock(mutex_);
    nextStartError_ = std::move(error);
}

int SimFeatureModules::managersMade() const {
    std::lock_guard lock(mutex_);
    return managersMade_;
}

int SimFeatureModules::managersRunning() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(running_.size());
}

std::vector<FeatureModuleType> SimFeatureModules::lastModuleTypes() const {
    std::lock_guard lock(mutex_);
    return lastModuleTypes_;
}

}  // namespace platform::sim
