/*
 * Keeps one feature-module manager running for as long as callers need it, by counting starts and
 * stops. The atomic count decides which call makes or ends the manager, while a mutex guards the
 * manager itself. Since the two are not updated together, the slow paths look again under the lock
 * before they act. Errors that would leave modules absent end the process with a message.
 */
#include "core/ElvoUIModuleManagerBridge.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"

namespace elvo {

using platform::services::FeatureModuleManager;
using platform::services::FeatureModuleSystem;
using platform::services::FeatureModuleType;
using platform::services::moduleLogger;

namespace {

[[noreturn]] void fatalError(const std::string& message) {
    std::fprintf(stderr, "Fatal error: %s\n", message.c_str());
    // std::abort() need not flush open streams, so the message is flushed first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace

ElvoUIModuleManagerBridge& ElvoUIModuleManagerBridge::shared() {
    // Looked up on each call, so the result can change with the current platform.
    if (platform::Platform::hasCurrent()) {
        if (auto own = platform::Platform::current().find<ElvoUIModuleManagerBridge>()) {
            return *own;
        }
    }
    // Never deleted, so no destructor runs at exit and late callers still find a usable bridge.
    static auto* bridge = new ElvoUIModuleManagerBridge();
    return *bridge;
}

ElvoUIModuleManagerBridge::ElvoUIModuleManagerBridge()
    : instanceID_(platform::foundation::Uuid::random()) {
    // The ID and count are initialized before this body runs, so description() can be used here
    // and reports count:0.
    if (moduleLogger().isEnabled(platform::log::Level::Info)) {
        moduleLogger().log(platform::log::Level::Info, "#DI: ModuleManager init " + description());
    }
}

std::string ElvoUIModuleManagerBridge::description() const {
    return "ElvoUIModuleManagerBridge(ID:" + instanceID_.uuidString() +
           ", count:" + std::to_string(bootstrapCount()) + ")";
}

std::shared_ptr<FeatureModuleManager> ElvoUIModuleManagerBridge::moduleManager() const {
    // Returns a shared copy made under the lock. It keeps the manager object alive, but a later
    // last stop() can still stop it.
    std::lock_guard lock(managerMutex_);
    return moduleManager_;
}

void ElvoUIModuleManagerBridge::logTransition(std::string_view what, std::int64_t oldCount,
                                              std::int64_t newCount, std::string_view file,
                                              std::int64_t line, std::string_view function) const {
    if (!moduleLogger().isEnabled(platform::log::Level::Info)) {
        return;
    }
    std::string text = "#DI: ModuleManager ";
    text += what;
    text += "\n\t i=" + std::to_string(oldCount) + "->" + std::to_string(newCount);
    // description() reads the count afresh, so with overlapping calls it can differ from newCount,
    // which belongs to this call.
    text += "\n\t " + description();
    text += "\n\t sourceLocation=";
    text += file;
    text += ":" + std::to_string(line) + " ";
    text += function;
    moduleLogger().log(platform::log::Level::Info, std::move(text));
}

void ElvoUIModuleManagerBridge::start(std::string_view from, std::int64_t line,
                                      std::string_view function) {
    // fetch_add returns the earlier value, so of several overlapping starts exactly one sees 0:
    // two calls give 0->1, which starts the manager, and 1->2, which returns early. Relaxed order
    // is enough because the mutex protects the manager.
    std::int64_t oldCount = bootstrapCount_.fetch_add(1, std::memory_order_relaxed);
    std::int64_t newCount = oldCount + 1;
    if (oldCount != 0) {
        logTransition("already started, returning early", oldCount, newCount, from, line, function);
        requireStartedForThisPlatform();
        return;
    }
    logTransition("started", oldCount, newCount, from, line, function);
    startManager();
}

void ElvoUIModuleManagerBridge::stop(std::string_view at, std::int64_t line,
                                     std::string_view function) {
    // Just the step 1->0 goes on to stop the manager, so each stop() must pair with an earlier
    // start().
    std::int64_t oldCount = bootstrapCount_.fetch_sub(1, std::memory_order_relaxed);
    std::int64_t newCount = oldCount - 1;
    if (newCount != 0) {
        logTransition("still needed, not stopped, returning early", oldCount, newCount, at, line,
                      function);
        return;
    }
    logTransition("stopped", oldCount, newCount, at, line, function);
    stopManagerUnlessStartedAgain();
}

void ElvoUIModuleManagerBridge::startManager() {
    std::lock_guard lock(managerMutex_);
    // A last stop that overlapped this first start may not have dropped the manager yet; it then
    // sees the new count and leaves it running.
    if (moduleManager_) {
        return;
    }
    auto manager =
        FeatureModuleSystem::shared()->makeManager({FeatureModuleType::featureFlagChecker});
    // A returned error is fatal. The manager stays in a local until it has started, so
    // moduleManager() never hands out one that has not.
    if (auto error = manager->start(/*loadBundles=*/false)) {
        fatalError("Failed starting module manager " + description() +
                   " with error: " + error->description);
    }
    moduleManager_ = std::move(manager);
    // Held weakly, so the bridge does not prolong the life of the platform's module system.
    startedFor_ = FeatureModuleSystem::shared();
}

void ElvoUIModuleManagerBridge::requireStartedForThisPlatform() const {
    std::lock_guard lock(managerMutex_);
    // An overlapping first start may not have made the manager yet: it makes it for this platform.
    if (!moduleManager_ || !platform::Platform::hasCurrent()) {
        return;
    }
    // An expired reference locks to null, so it does not match a live system either.
    if (startedFor_.lock() != platform::Platform::current().find<FeatureModuleSystem>()) {
        fatalError("ModuleManager " + description() +
                   " was started for another platform; give each platform its own bridge");
    }
}

void ElvoUIModuleManagerBridge::stopManagerUnlessStartedAgain() {
    std::lock_guard lock(managerMutex_);
    // Another start() may have run since the count reached 0: it goes 0->1, finds the manager
    // still present and relies on it. Reading the count again under the lock sees 1 and leaves the
    // manager running.
    if (bootstrapCount_.load(std::memory_order_relaxed) != 0) {
        return;
    }
    if (moduleManager_) {
        moduleManager_->stop();
    }
    moduleManager_.reset();
}

}  // namespace elvo
