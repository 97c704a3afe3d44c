/*
 * Keeps undoable steps as a stack in a vector: registering appends, and the title lookup and
 * undo() both read the end, so they agree on the next step.
 */
#include "platform/host/PaneUndo.h"

#include <utility>

namespace platform::host {

PaneUndoAction::PaneUndoAction(std::string title, std::optional<std::string> settingsAnchor,
                               std::function<void()> undo)
    : title_(std::move(title)),
      settingsAnchor_(std::move(settingsAnchor)),
      undo_(std::move(undo)) {}

std::shared_ptr<PaneUndoAction> PaneUndoAction::create(std::string title,
                                                       std::optional<std::string> settingsAnchor,
                                                       std::function<void()> undo) {
    // Keeps undo_ callable in every action made here; calling an empty std::function would throw.
    if (!undo) {
        return nullptr;
    }
    return std::shared_ptr<PaneUndoAction>(
        new PaneUndoAction(std::move(title), std::move(settingsAnchor), std::move(undo)));
}

void PaneUndoProxy::registerUndoAction(std::shared_ptr<PaneUndoAction> action) {
    // A null from create() can be passed straight in; dropping it keeps null entries off the
    // stack.
    if (action) {
        actions_.push_back(std::move(action));
    }
}

std::optional<std::string> PaneUndoProxy::undoActionTitle() const {
    if (actions_.empty()) {
        return std::nullopt;
    }
    return actions_.back()->title();
}

bool PaneUndoProxy::undo() {
    if (actions_.empty()) {
        return false;
    }
    // Taken off first: an undo that registers a new action puts it on top, not under itself.
    auto action = std::move(actions_.back());
    actions_.pop_back();
    // The local pointer keeps the closure alive while it runs, although the stack has already
    // released it.
    action->undo();
    return true;
}

}  // namespace platform::host
