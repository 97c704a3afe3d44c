#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PreferencesViewModel.h"
#include "platform/host/PaneUndo.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// Which of the voice sheet's two lists has keyboard focus.
enum class VoiceListFocus : int { variety = 0, voice = 1 };
// The focus for a raw value; nothing for any value but 0 and 1.
std::optional<VoiceListFocus> voiceListFocus(int rawValue);

// The voice sheet: side by side, the varieties of the assistant's language and the voices of
// the chosen variety. A pick goes to the view model at once as a new pair, with a host undo
// step; the view model previews the voice and downloads it, and the chosen voice's row shows the
// download or a checkmark once installed. Cancel and Confirm close the sheet first, then cancel
// the choice or make it the assistant's voice. The host's undo proxy comes from the environment;
// the focus is the sheet's own state.
struct VoicePickerView {
    using AssistantVoice = platform::services::AssistantVoice;
    using Focus = platform::ui::Binding<std::optional<VoiceListFocus>>;
    using UndoProxy = std::shared_ptr<platform::host::PaneUndoProxy>;

    VoicePickerView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                    platform::ui::Binding<bool> sheetPresented);

    platform::ui::Node body() const;

    // A pick in either list; nothing (a cleared selection) and the choice already presented
    // change nothing.
    void varietySelectionSetter(const std::optional<AssistantVoice>& variety,
                                const UIStateRef<AssistantVoice>& state,
                                const UndoProxy& undoProxy) const;
    void voiceSelectionSetter(const std::optional<AssistantVoice>& voice,
                              const UIStateRef<AssistantVoice>& state,
                              const UndoProxy& undoProxy) const;

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    platform::ui::Binding<bool> sheetPresented;

  private:
    using VoiceProperty =
        platform::observation::Published<UIStateRef<AssistantVoice>> PreferencesViewModel::*;

    void choose(const std::optional<AssistantVoice>& pick, const UIStateRef<AssistantVoice>& state,
                VoiceProperty property, const char* undoTitle, const UndoProxy& undoProxy) const;
    platform::ui::Node content(const Focus& focusedList, const UndoProxy& undoProxy) const;
    platform::ui::Node varietyList(const Focus& focusedList, const UndoProxy& undoProxy) const;
    platform::ui::Node varietyRow(const AssistantVoice& variety) const;
    platform::ui::Node voiceList(const Focus& focusedList, const UndoProxy& undoProxy) const;
    platform::ui::Node voiceRow(const AssistantVoice& voice, const Focus& focusedList) const;
    std::vector<platform::ui::ToolbarItem> toolbar() const;
    // The download under the presented voice's name, if one runs.
    std::optional<float> presentedVoiceProgress() const;
};

}  // namespace elvo
