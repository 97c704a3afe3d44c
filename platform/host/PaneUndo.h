#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::host {

// One step the settings host can undo for the pane: its title (a key of the pane's string
// table, which the host shows as "Undo ..."), the settings anchor to return to, if any, and the
// closure that undoes it.
class PaneUndoAction {
  public:
    // Nothing when the action cannot be made: without an undo closure there is nothing to undo.
    static std::shared_ptr<PaneUndoAction> create(std::string title,
                                                  std::optional<std::string> settingsAnchor,
                                                  std::function<void()> undo);

    const std::string& title() const { return title_; }
    const std::optional<std::string>& settingsAnchor() const { return settingsAnchor_; }
    void undo() const { undo_(); }

  private:
    PaneUndoAction(std::string title, std::optional<std::string> settingsAnchor,
                   std::function<void()> undo);

    std::string title_;
    std::optional<std::string> settingsAnchor_;
    std::function<void()> undo_;
};

// The settings host's undo stack, as the pane reaches it through the environment value
// `paneUndoProxy`. The pane registers; the host undoes (the most recent first). Main thread only.
class PaneUndoProxy {
  public:
    void registerUndoAction(std::shared_ptr<PaneUndoAction> action);

    std::size_t count() const { return actions_.size(); }
    // The title of what undo() would undo, or nothing.
    std::optional<std::string> undoActionTitle() const;
    // Runs the most recent action and forgets it; false when there is none.
    bool undo();

  private:
    std::vector<std::shared_ptr<PaneUndoAction>> actions_;
};

}  // namespace platform::host
