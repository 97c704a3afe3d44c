#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// Whether the user has engaged with the intelligence feature's cloud follow-up. Synchronous and
// safe from any thread.
class CloudFollowUp {
  public:
    virtual ~CloudFollowUp() = default;
    virtual bool hasEngaged() const = 0;
    virtual void setHasEngaged(bool engaged) = 0;

    static std::shared_ptr<CloudFollowUp> shared() { return platform::service<CloudFollowUp>(); }
};

}  // namespace platform::services
