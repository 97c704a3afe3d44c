#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/foundation/Uuid.h"
#include "platform/services/FeatureModules.h"

namespace elvo {

// Process-wide owner of the feature-module manager: the first start() creates and starts it, the
// last stop() stops it. Calls are counted, and each is logged with the caller's location. A
// bridge runs one platform's manager: starting it again under another platform ends the process,
// since that platform's modules would silently stay absent.
class ElvoUIModuleManagerBridge {
  public:
    // The single bridge, made on first use and never released; a platform that carries a bridge
    // of its own (a test platform does) gets that one instead.
    static ElvoUIModuleManagerBridge& shared();

    // A fresh bridge (the shared one, or one of a test's own).
    ElvoUIModuleManagerBridge();
    ElvoUIModuleManagerBridge(const ElvoUIModuleManagerBridge&) = delete;
    ElvoUIModuleManagerBridge& operator=(const ElvoUIModuleManagerBridge&) = delete;

    void start(std::string_view from, std::int64_t line, std::string_view function);
    void stop(std::string_view at, std::int64_t line, std::string_view function);

    // "ElvoUIModuleManagerBridge(ID:E621E1F8-C36C-495A-93FC-0C247A3E6E5F, count:1)"
    std::string description() const;

    std::shared_ptr<platform::services::FeatureModuleManager> moduleManager() const;
    std::int64_t bootstrapCount() const { return bootstrapCount_.load(std::memory_order_relaxed); }

  private:
    void logTransition(std::string_view what, std::int64_t oldCount, std::int64_t newCount,
                       std::string_view file, std::int64_t line, std::string_view function) const;
    void startManager();
    void requireStartedForThisPlatform() const;
    void stopManagerUnlessStartedAgain();

    // Guards the manager when a last stop and the next first start overlap; the count alone
    // decides who logs what.
    mutable std::mutex managerMutex_;
    std::shared_ptr<platform::services::FeatureModuleManager> moduleManager_;
    std::weak_ptr<platform::services::FeatureModuleSystem> startedFor_;
    std::atomic<std::int64_t> bootstrapCount_{0};
    const platform::foundation::Uuid instanceID_;
};

}  // namespace elvo
