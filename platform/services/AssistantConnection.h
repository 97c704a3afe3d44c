#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// The assistant services' view of the network. When the answer changes they post
// assistantNetworkAvailabilityDidChange on the process's local notification center, with no
// sender.
class AssistantConnection {
  public:
    static constexpr const char* assistantNetworkAvailabilityDidChange =
        "com.ostrel.assistant.networkAvailabilityDidChange";

    virtual ~AssistantConnection() = default;
    // Safe from any thread.
    virtual bool isNetworkAvailable() const = 0;

    static std::shared_ptr<AssistantConnection> shared() {
        return platform::service<AssistantConnection>();
    }
};

}  // namespace platform::services
