/*
 * Shows two lists side by side, each built from a selected state and a list of choices in the view
 * model. The focus binding and the host's undo proxy are obtained in body() and handed down
 * through content() to the lists. A pick runs from a list's selection binding through its setter
 * into choose(), which replaces the view model's state with an undo step. Because the view
 * observes the model, marks and toolbar are worked out again from the model and not kept here.
 */
#include "screens/VoicePickerView.h"

#include <algorithm>

#include "platform/foundation/CodePointOrder.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/ui/Views.h"
#include "screens/ChoiceUndo.h"
#include "screens/CircularProgressViewStyle.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;
using AssistantVoice = platform::services::AssistantVoice;

// An explicit switch, not a cast, so that a number such as 2 can't become an enumerator that
// doesn't exist.
std::optional<VoiceListFocus> voiceListFocus(int rawValue) {
    switch (rawValue) {
        case 0:
            return VoiceListFocus::variety;
        case 1:
            return VoiceListFocus::voice;
        default:
            return std::nullopt;
    }
}

VoicePickerView::VoicePickerView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                                 platform::ui::Binding<bool> sheetPresented)
    : preferencesViewModel(std::move(preferencesViewModel)),
      sheetPresented(std::move(sheetPresented)) {}

platform::ui::Node VoicePickerView::body() const {
    // The closures below can run after body() has returned, so they hold a copy of the view. The
    // copy shares the same view model through its pointer.
    auto view = *this;
    // The focus starts as nothing: neither list counts as focused until the toolkit writes to the
    // binding.
    return ui::WithState<std::optional<VoiceListFocus>>(
               [] { return std::optional<VoiceListFocus>(); },
               [view](const Focus& focusedList) {
                   return ui::Node(
                       ui::WithEnvironment([view, focusedList](const ui::Environment& environment) {
                           // The proxy is read here, inside the environment closure, since
                           // content() and the lists have no access to the environment themselves.
                           return view.content(focusedList, environment[host::paneUndoProxy]);
                       }));
               })
        .observing(preferencesViewModel);
}

platform::ui::Node VoicePickerView::content(const Focus& focusedList,
                                            const UndoProxy& undoProxy) const {
    return ui::HStack(
               {
                   ui::Form{ui::Section(ui::Text::localized("VOICE_VARIATIONS_LABEL"),
                                        {varietyList(focusedList, undoProxy)})}
                       .formStyle(ui::FormStyle::insetGrouped),
                   // Drawn 16 points into the variety form's margin.
                   ui::Form{ui::Section(ui::Text::localized("VOICE_TITLE_LABEL"),
                                        {voiceList(focusedList, undoProxy)})}
                       .padding(ui::Edge::leading, -16)
                       .formStyle(ui::FormStyle::insetGrouped),
               },
               ui::VerticalAlignment::center, 0)
        .toolbar(toolbar());
}

// Turns the varieties into sorted rows and ties the list's selection to the presented variety. The
// undo proxy is needed only by the selection's setter.
platform::ui::Node VoicePickerView::varietyList(const Focus& focusedList,
                                                const UndoProxy& undoProxy) const {
    const auto& model = preferencesViewModel;
    auto state = model->selectedVarietyInfo.get();
    const auto& varieties = model->availableUniqueVarietiesForLanguage.get();
    // Without a selected state or a list of varieties there is nothing to bind to, so the section
    // keeps its title and shows no list. The state is also dereferenced unchecked in the closures
    // below, which rely on this test.
    if (!state || !varieties) {
        return ui::Empty();
    }
    // By code point, not by collation; equal names keep the model's order.
    std::vector<std::pair<std::string, AssistantVoice>> named;
    named.reserve(varieties->size());
    for (const auto& variety : *varieties) {
        // Names are composed before sorting, so an accented letter sorts alike whether it is
        // stored as one code point or as a letter plus a combining mark. The composed form is only
        // the sort key; the row asks for its name again.
        named.emplace_back(platform::foundation::canonicallyComposed(
                               model->getLocalizedNameOfOutputVoice(variety)),
                           variety);
    }
    // The comparison ignores language and case rules: "Zebra" comes before "apple", because "Z" is
    // 0x5A and "a" is 0x61. Stability is what keeps equal names in the model's order.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ui::Node> rows;
    rows.reserve(named.size());
    for (const auto& [name, variety] : named) {
        rows.push_back(varietyRow(variety));
    }
    auto view = *this;
    // Reading yields the value presented to the user, and writing goes through the setter with the
    // same state, so the old value is taken from the state this list was built with.
    ui::Binding<std::optional<AssistantVoice>> selection(
        [state] { return std::optional(state->userPresentedValue()); },
        [view, state, undoProxy](std::optional<AssistantVoice> variety) {
            view.varietySelectionSetter(variety, state, undoProxy);
        });
    return ui::List(selection, std::move(rows)).focused(focusedList, VoiceListFocus::variety);
}

// The tag has the same type as the list's selection value, which lets the toolkit match a row to
// the selection; the id tells rows apart between renders.
platform::ui::Node VoicePickerView::varietyRow(const AssistantVoice& variety) const {
    // A row is the voice that stands for its variety: that is what the list selects.
    return ui::Text(preferencesViewModel->getLocalizedNameOfOutputVoice(variety))
        .tag(variety)
        .id(variety.description());
}

// Works like varietyList(), but keeps the voices in the model's order and passes the focus on to
// the rows, whose progress mark depends on it.
platform::ui::Node VoicePickerView::voiceList(const Focus& focusedList,
                                              const UndoProxy& undoProxy) const {
    const auto& model = preferencesViewModel;
    auto state = model->selectedVoiceInfo.get();
    const auto& voices = model->availableUniqueVoicesForVariety.get();
    // The same guard as for the varieties: both must be there before the state is captured and
    // dereferenced.
    if (!state || !voices) {
        return ui::Empty();
    }
    std::vector<ui::Node> rows;
    rows.reserve(voices->size());
    for (const auto& voice : *voices) {
        rows.push_back(voiceRow(voice, focusedList));
    }
    auto view = *this;
    ui::Binding<std::optional<AssistantVoice>> selection(
        [state] { return std::optional(state->userPresentedValue()); },
        [view, state, undoProxy](std::optional<AssistantVoice> voice) {
            view.voiceSelectionSetter(voice, state, undoProxy);
        });
    return ui::List(selection, std::move(rows)).focused(focusedList, VoiceListFocus::voice);
}

// Draws the voice's label and, for the presented voice alone, a spacer and a mark. The spacer is
// set only together with a mark, so the other rows hold nothing but their text.
platform::ui::Node VoicePickerView::voiceRow(const AssistantVoice& voice,
                                             const Focus& focusedList) const {
    const auto& model = preferencesViewModel;
    ui::Node spacer = ui::Empty();
    ui::Node mark = ui::Empty();
    // Only the presented voice's row has a mark, matched by name.
    auto state = model->selectedVoiceInfo.get();
    // The name is optional even when a state exists. A voice without one gets no mark, since two
    // missing names must not count as a match.
    const auto presented = state ? state->userPresentedValue().name : std::nullopt;
    if (presented && voice.name && *presented == *voice.name) {
        const auto& downloads = model->voiceDownloadProgress.get();
        // A running download is tested before local availability: with an entry of 0.4 the row
        // shows a ring at 40 percent, even if the voice also counts as installed. With neither, it
        // has no mark.
        if (auto entry = downloads.find(*voice.name); entry != downloads.end()) {
            spacer = ui::Spacer();
            // On the focused list the chosen row is drawn on the highlight.
            mark = ui::ProgressView(entry->second, 1.0)
                       .progressViewStyle(
                           CircularProgressViewStyle(focusedList.get() == VoiceListFocus::voice));
        } else if (model->isVoiceLocallyAvailable(voice)) {
            spacer = ui::Spacer();
            mark = ui::Image::system("checkmark");
        }
    }
    return ui::HStack{ui::Text(model->getLocalizedStringForVoice(voice)), spacer, mark}
        .tag(voice)
        .id(voice.description());
}

void VoicePickerView::varietySelectionSetter(const std::optional<AssistantVoice>& variety,
                                             const UIStateRef<AssistantVoice>& state,
                                             const UndoProxy& undoProxy) const {
    choose(variety, state, &PreferencesViewModel::selectedVarietyInfo, "VOICE_VARIETY_UNDO",
           undoProxy);
}

void VoicePickerView::voiceSelectionSetter(const std::optional<AssistantVoice>& voice,
                                           const UIStateRef<AssistantVoice>& state,
                                           const UndoProxy& undoProxy) const {
    choose(voice, state, &PreferencesViewModel::selectedVoiceInfo, "VOICE_UNDO", undoProxy);
}

// The shared path of both lists. The member pointer says which view-model property is replaced,
// and the title names the undo step.
void VoicePickerView::choose(const std::optional<AssistantVoice>& pick,
                             const UIStateRef<AssistantVoice>& state, VoiceProperty property,
                             const char* undoTitle, const UndoProxy& undoProxy) const {
    if (!pick) {
        return;
    }
    // A copy taken before the assignment, because undo needs the value that the pick replaces.
    const auto previous = state->userPresentedValue();
    // Picking the presented choice again stops here, so it adds no undo step that would lead back
    // to the same value.
    if (*pick == previous) {
        return;
    }
    // The pick goes in as a newly made state, and the existing one is left unchanged. That gives
    // the property a new value to publish.
    assignWithUndo(preferencesViewModel, property, UIState<AssistantVoice>::make(*pick), previous,
                   undoTitle, undoProxy);
}

// Finds the download by the presented voice's name, the same key that voiceRow() uses, so the
// toolbar label and the row's ring agree.
std::optional<float> VoicePickerView::presentedVoiceProgress() const {
    const auto& model = preferencesViewModel;
    auto state = model->selectedVoiceInfo.get();
    const auto name = state ? state->userPresentedValue().name : std::nullopt;
    if (!name) {
        return std::nullopt;
    }
    // A voice with no entry has no running download, which differs from an entry of 0.
    const auto& downloads = model->voiceDownloadProgress.get();
    auto entry = downloads.find(*name);
    return entry == downloads.end() ? std::nullopt : std::optional(entry->second);
}

std::vector<platform::ui::ToolbarItem> VoicePickerView::toolbar() const {
    auto model = preferencesViewModel;
    auto presented = sheetPresented;
    // The label depends on whether there is a progress value, not on its size, so a download still
    // at 0 shows it too. Without a download the item stays in the toolbar but is empty.
    return {
        {ui::ToolbarPlacement::automatic,
         presentedVoiceProgress() ? ui::Text::localized("ELVO_VOICE_DOWNLOAD_ONGOING_LABEL")
                                        .foregroundStyle(ui::Color::gray())
                                        .font(ui::Font::caption())
                                  : ui::Node(ui::Empty())},
        // Both close the sheet before they ask the view model.
        {ui::ToolbarPlacement::cancellationAction,
         ui::Button(ui::Text::localized("ELVO_VOICE_BUTTON_CANCEL"),
                    [model, presented] {
                        presented.set(false);
                        model->cancelVoiceSelection();
                    })},
        {ui::ToolbarPlacement::confirmationAction,
         ui::Button(ui::Text::localized("ELVO_VOICE_BUTTON_CONFIRM"),
                    [model, presented] {
                        presented.set(false);
                        model->confirmVoiceSelection();
                    })
             .keyboardShortcut(ui::KeyboardShortcut::defaultAction)},
    };
}

}  // namespace elvo
