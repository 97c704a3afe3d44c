#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/services/AssistantSetupDialogs.h"

namespace platform::sim {

// The confirmation sheets. Each presentation waits until a test (or the host program) answers it
// with answer(); one never answered never completes. Main thread only.
class SimAssistantSetupDialogs : public services::AssistantSetupDialogs {
  public:
    enum class Kind { enable, disable, improve };
    struct Presentation {
        Kind kind;
        std::weak_ptr<window::NativeWindow> window;
    };

    void showEnable(const std::shared_ptr<window::NativeWindow>& window,
                    Answer completion) override;
    void showDisable(const std::shared_ptr<window::NativeWindow>& window,
                     Answer completion) override;
    void showImprove(const std::shared_ptr<window::NativeWindow>& window,
                     Answer completion) override;

    // Answers the oldest waiting sheet of this kind; false when none waits.
    bool answer(Kind kind, bool choice);
    std::size_t waiting(Kind kind) const;
    // Every presentation so far, in order.
    const std::vector<Presentation>& presentations() const { return presentations_; }

  private:
    void present(Kind kind, const std::shared_ptr<window::NativeWindow>& window, Answer completion);

    struct Waiting {
        Kind kind;
        Answer completion;
    };
    std::vector<Presentation> presentations_;
    std::vector<Waiting> waiting_;
};

}  // namespace platform::sim
