#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// The user's opt-in to the intelligence feature, held by the cloud feature service. Reads and
// writes are synchronous and safe from any thread; a write is seen by the next read.
class IntelligenceOptIn {
  public:
    virtual ~IntelligenceOptIn() = default;
    virtual bool isOptedIn() const = 0;
    virtual void setOptedIn(bool optedIn) = 0;

    static std::shared_ptr<IntelligenceOptIn> shared() {
        return platform::service<IntelligenceOptIn>();
    }
};

}  // namespace platform::services
