/*
 * Holds each confirmation request until answer() supplies a choice for its kind. Every request
 * enters two lists: a history that only grows, and a waiting list that loses the entry once it is
 * answered.
 */
#include "platform/sim/SimAssistantSetupDialogs.h"

#include <algorithm>
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

void SimAssistantSetupDialogs::showEnable(const std::shared_ptr<window::NativeWindow>& window,
                                          Answer completion) {
    recordServiceCall("AssistantSetupDialogs", "showEnable");
    present(Kind::enable, window, std::move(completion));
}

void SimAssistantSetupDialogs::showDisable(const std::shared_ptr<window::NativeWindow>& window,
                                           Answer completion) {
    recordServiceCall("AssistantSetupDialogs", "showDisable");
    present(Kind::disable, window, std::move(completion));
}

void SimAssistantSetupDialogs::showImprove(const std::shared_ptr<window::NativeWindow>& window,
                                           Answer completion) {
    recordServiceCall("AssistantSetupDialogs", "showImprove");
    present(Kind::improve, window, std::move(completion));
}

void SimAssistantSetupDialogs::present(Kind kind,
                                       const std::shared_ptr<window::NativeWindow>& window,
                                       Answer completion) {
    // The history keeps the window weakly, so a recorded presentation does not keep it alive.
    presentations_.push_back({kind, window});
    waiting_.push_back({kind, std::move(completion)});
}

bool SimAssistantSetupDialogs::answer(Kind kind, bool choice) {
    // New requests join at the back, so the first match is the oldest. With enable, disable,
    // enable waiting, answering enable leaves disable, enable.
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [kind](const Waiting& w) { return w.kind == kind; });
    if (it == waiting_.end()) {
        return false;
    }
    // Taken out before the call because the completion may show another sheet, and growing the
    // list would invalidate the iterator.
    auto completion = std::move(it->completion);
    waiting_.erase(it);
    // A sheet shown without a completion still counts as answered.
    if (completion) {
        completion(choice);
    }
    return true;
}

std::size_t SimAssistantSetupDialogs::waiting(Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        waiting_.begin(), waiting_.end(), [kind](const Waiting& w) { return w.kind == kind; }));
}

}  // namespace platform::sim
