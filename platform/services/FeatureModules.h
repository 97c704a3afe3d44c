#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/log/LogSystem.h"

namespace platform::services {

// The module types a feature-module manager can run.
enum class FeatureModuleType { featureFlagChecker };

// A module of a running manager.
class FeatureModule {
  public:
    virtual ~FeatureModule() = default;
};

struct ModuleError {
    std::string description;
};

// Runs a fixed list of modules between start() and stop().
class FeatureModuleManager {
  public:
    virtual ~FeatureModuleManager() = default;
    virtual const std::vector<FeatureModuleType>& moduleTypes() const = 0;
    // Starts the modules; with `loadBundles` false no module bundle is loaded from disk.
    virtual std::optional<ModuleError> start(bool loadBundles) = 0;
    virtual void stop() = 0;
};

// The platform's feature-module system: makes managers and finds the modules of the one that
// runs. Thread-safe.
class FeatureModuleSystem {
  public:
    virtual ~FeatureModuleSystem() = default;
    virtual std::shared_ptr<FeatureModuleManager> makeManager(
        std::vector<FeatureModuleType> moduleTypes) = 0;
    // The module of that type of a started manager, or nothing while none runs.
    virtual std::shared_ptr<FeatureModule> runningModule(FeatureModuleType type) const = 0;

    static std::shared_ptr<FeatureModuleSystem> shared() {
        return platform::service<FeatureModuleSystem>();
    }
};

// The module system's own log channel.
const log::Logger& moduleLogger();

// Names a module type and finds the running module on each use; nothing is resolved when the
// reference is made.
template <class Module>
class ModuleReference {
  public:
    std::shared_ptr<Module> resolve() const {
        return std::dynamic_pointer_cast<Module>(
            FeatureModuleSystem::shared()->runningModule(Module::moduleType));
    }
};

}  // namespace platform::services
