#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/PreferencesViewModel.h"
#include "platform/host/PaneUndo.h"

namespace elvo {

// A choice the host can undo: assigns `choice` to a pair property of the view model (its hook
// starts the flow), then registers with the host's undo proxy a step titled `undoTitle` (a key
// of the string table) that assigns a new pair of `previous`, which runs the hook again. Without
// a proxy, or when the host cannot make the step, the choice stands with no undo.
template <class T>
void assignWithUndo(const std::shared_ptr<PreferencesViewModel>& model,
                    platform::observation::Published<UIStateRef<T>> PreferencesViewModel::*property,
                    UIStateRef<T> choice, T previous, std::string undoTitle,
                    const std::shared_ptr<platform::host::PaneUndoProxy>& undoProxy) {
    (model.get()->*property).set(std::move(choice));
    auto action = platform::host::PaneUndoAction::create(
        std::move(undoTitle), std::nullopt,
        [weak = std::weak_ptr<PreferencesViewModel>(model), property, previous] {
            if (auto current = weak.lock()) {
                (current.get()->*property).set(UIState<T>::make(previous));
            }
        });
    if (action && undoProxy) {
        undoProxy->registerUndoAction(std::move(action));
    }
}

}  // namespace elvo
