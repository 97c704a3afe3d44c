#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/dispatch/Queue.h"
#include "platform/log/LogSystem.h"

namespace platform {

// The host operating system as the pane sees it: the main queue, background work, the clock, the
// logging system and one object per service (assistant preferences, notification centers, ...).
// Exactly one platform is current at a time: the host program's, or a test's own.
class Platform {
  public:
    Platform(std::shared_ptr<dispatch::Queue> mainQueue,
             std::shared_ptr<dispatch::Executor> background,
             std::shared_ptr<dispatch::Clock> clock);

    dispatch::Queue& mainQueue() const { return *mainQueue_; }
    dispatch::Executor& background() const { return *background_; }
    dispatch::Clock& clock() const { return *clock_; }
    log::LogSystem& logSystem() const { return *logSystem_; }

    template <class Service>
    void provide(std::shared_ptr<Service> service) {
        services_[std::type_index(typeid(Service))] = std::move(service);
    }

    // The service registered under this interface, or nothing.
    template <class Service>
    std::shared_ptr<Service> find() const {
        auto it = services_.find(std::type_index(typeid(Service)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<Service>(it->second);
    }

    // The service registered under this interface; a missing service is a wiring error and ends
    // the process with its name.
    template <class Service>
    std::shared_ptr<Service> require() const {
        auto service = find<Service>();
        if (!service) {
            missingService(typeid(Service).name());
        }
        return service;
    }

    // The current platform; ends the process when none is installed.
    static Platform& current();
    static bool hasCurrent();

  private:
    friend class PlatformScope;
    [[noreturn]] static void missingService(const char* name);

    std::shared_ptr<dispatch::Queue> mainQueue_;
    std::shared_ptr<dispatch::Executor> background_;
    std::shared_ptr<dispatch::Clock> clock_;
    std::shared_ptr<log::LogSystem> logSystem_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

// Makes a platform current for its lifetime and restores the previous one afterwards.
class PlatformScope {
  public:
    explicit PlatformScope(Platform& platform);
    ~PlatformScope();
    PlatformScope(const PlatformScope&) = delete;
    PlatformScope& operator=(const PlatformScope&) = delete;

  private:
    Platform* previous_;
};

// Shorthands for the current platform's queues and services.
inline dispatch::Queue& mainQueue() {
    return Platform::current().mainQueue();
}
inline dispatch::Executor& background() {
    return Platform::current().background();
}
template <class Service>
std::shared_ptr<Service> service() {
    return Platform::current().require<Service>();
}

}  // namespace platform
