#pragma once

#include <memory>

#include "platform/Platform.h"

namespace platform::services {

// The lid: whether it is closed. The notifier is the sender of the lid notifications
// (NotificationName::deviceLidDidOpen, deviceLidDidClose) on the local center.
class ClamshellStateNotifier {
  public:
    virtual ~ClamshellStateNotifier() = default;
    virtual bool isInClamshellMode() const = 0;

    static std::shared_ptr<ClamshellStateNotifier> shared() {
        return platform::service<ClamshellStateNotifier>();
    }
};

}  // namespace platform::services
