/*
 * Keeps one process-wide pointer to the current platform, which a PlatformScope swaps in and later
 * puts back. Asking for a platform or service that is absent prints a line to stderr and aborts.
 * Nested scopes must end in reverse order, since each restores the pointer it replaced.
 */
#include "platform/Platform.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::atomic<Platform*> currentPlatform{nullptr};
}

Platform::Platform(std::shared_ptr<dispatch::Queue> mainQueue,
                   std::shared_ptr<dispatch::Executor> background,
                   std::shared_ptr<dispatch::Clock> clock)
    : mainQueue_(std::move(mainQueue)),
      background_(std::move(background)),
      clock_(std::move(clock)),
      logSystem_(std::make_shared<log::LogSystem>()) {}

Platform& Platform::current() {
    // Pairs with the release in PlatformScope, so a thread that sees the pointer also sees the
    // platform as it was when installed.
    Platform* platform = currentPlatform.load(std::memory_order_acquire);
    if (!platform) {
        std::fputs("fatal: no platform is installed\n", stderr);
        std::abort();
    }
    return *platform;
}

bool Platform::hasCurrent() {
    return currentPlatform.load(std::memory_order_acquire) != nullptr;
}

void Platform::missingService(const char* name) {
    std::fprintf(stderr, "fatal: the platform has no service %s\n", name);
    std::abort();
}

PlatformScope::PlatformScope(Platform& platform)
    : previous_(currentPlatform.exchange(&platform, std::memory_order_acq_rel)) {}

PlatformScope::~PlatformScope() {
    currentPlatform.store(previous_, std::memory_order_release);
}

}  // namespace platform
