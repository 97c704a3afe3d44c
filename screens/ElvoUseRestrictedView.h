#pragma once

#include <optional>
#include <string>

#include "platform/services/AssistantCapabilities.h"
#include "platform/ui/Node.h"

namespace elvo {

// The notice that tells why the assistant cannot be used here. The main form shows it only for
// a reason other than 0; reached with 0 it shows nothing and logs.
struct ElvoUseRestrictedView {
    platform::services::KXAssistantRestrictedReason restrictedReason;

    // The key of the notice's text: none for 0, device management for 2, parental controls for
    // 3, the general text for any other value.
    std::optional<std::string> messageKey() const;

    platform::ui::Node body() const;
};

}  // namespace elvo
