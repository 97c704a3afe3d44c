#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "platform/window/NativeView.h"

namespace platform::services {

// The assistant's own confirmation sheets, presented on a window. Each answers once, on the main
// thread, with the user's choice: the assistant was switched on or off, or the user agreed to
// help improve the assistant.
class AssistantSetupDialogs {
  public:
    using Answer = std::function<void(bool)>;

    virtual ~AssistantSetupDialogs() = default;
    virtual void showEnable(const std::shared_ptr<window::NativeWindow>& window,
                            Answer completion) = 0;
    virtual void showDisable(const std::shared_ptr<window::NativeWindow>& window,
                             Answer completion) = 0;
    virtual void showImprove(const std::shared_ptr<window::NativeWindow>& window,
                             Answer completion) = 0;

    static std::shared_ptr<AssistantSetupDialogs> shared() {
        return platform::service<AssistantSetupDialogs>();
    }
};

}  // namespace platform::services
