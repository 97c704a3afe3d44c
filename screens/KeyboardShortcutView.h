#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/host/PaneUndo.h"
#include "platform/keyboard/PVKeyMenuEntries.h"
#include "platform/ui/Node.h"

namespace elvo {

// The keyboard-shortcut row: a labelled pop-up menu of shortcut entries, or, while a custom
// shortcut is being recorded, the recording field in its place; on devices with the new assistant
// experience (QZE: a provider whose qzeEnabled holds) a caption under it explains the choice. It
// keeps no state: a choice assigns a new pair to the view model's selected entry, whose hook
// applies it, and registers an undo with the host. Nothing shows until the entry is known.
struct KeyboardShortcutView {
    using PVKeyMenuEntries = platform::keyboard::PVKeyMenuEntries;

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;

    platform::ui::Node body() const;

    bool isQZEMode() const;
    platform::ui::Node shortcutControl(
        const UIStateRef<PVKeyMenuEntries>& entryState,
        const std::shared_ptr<platform::host::PaneUndoProxy>& undoProxy) const;
    std::vector<platform::ui::Node> pickerContent() const;
    // Assigns the chosen entry, keeping the previous one as committed so that a cancelled
    // recording can put it back; the undo assigns the previous entry as a new pair.
    void selectionSetter(const UIStateRef<PVKeyMenuEntries>& entryState, PVKeyMenuEntries chosen,
                         const std::shared_ptr<platform::host::PaneUndoProxy>& undoProxy) const;
    // The caption's key for the presented entry; empty for none.
    static std::string captionText(PVKeyMenuEntries presented);
};

}  // namespace elvo
