#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/web/URL.h"

namespace platform::services {

// Where the online-safety legal notice lives: a setting that always holds one absolute https
// address (a device whose setting is not such an address is refused when it is loaded).
class SafetyNoticeSettings {
  public:
    virtual ~SafetyNoticeSettings() = default;
    virtual web::URL onlineSafetyNoticeAddress() const = 0;

    static std::shared_ptr<SafetyNoticeSettings> shared() {
        return platform::service<SafetyNoticeSettings>();
    }
};

}  // namespace platform::services
