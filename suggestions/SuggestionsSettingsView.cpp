/*
 * Builds the suggestion sheet as a split view whose list and detail column share one State. Body
 * creates that state, reads the dismiss action from the environment and passes both to content,
 * which builds the two columns. The selection is a bundle identifier, not a pointer, so it still
 * matches after the model has replaced its setting objects. Event handlers change the state by
 * copying it, editing the copy and setting it whole.
 */
#include "suggestions/SuggestionsSettingsView.h"

#include <vector>

#include "platform/services/OnboardingBundle.h"
#include "platform/ui/Views.h"
#include "screens/ElvoAndPrivacySheetView.h"
#include "suggestions/SuggestionsAppSettingPanel.h"

namespace elvo {

namespace ui = platform::ui;
using State = SuggestionsSettingsView::State;

std::string SuggestionsSettingsView::privacyButtonTitle() {
    // Without a bundle, a flow or a title the button keeps a text of its own, shown as it is.
    if (auto bundle = platform::services::OnboardingBundle::create(elvoOnboardingIdentifier)) {
        if (auto flow = bundle->privacyFlow()) {
            if (auto title = flow->localizedButtonTitle()) {
                return *title;
            }
        }
    }
    return "ELVOSUGGESTIONS_DISCLAIMER_BUTTON";
}

platform::ui::Node SuggestionsSettingsView::body() const {
    // A copy, because the closures can run after body has returned; it carries the view model's
    // shared pointer with it.
    auto view = *this;
    return ui::WithState<State>(
               [] {
                   // create() loads the list before it returns, so the first render already has
                   // its rows.
                   return State{.settings = SuggestionsSettingsViewModel::create(),
                                .selection = std::nullopt};
               },
               [view](const ui::Binding<State>& state) {
                   return ui::Node(
                       ui::WithEnvironment([view, state](const ui::Environment& environment) {
                           return view.content(state, environment[ui::env::dismiss]);
                       }));
               })
        .observing(preferencesViewModel);
}

platform::ui::Node SuggestionsSettingsView::content(const ui::Binding<State>& state,
                                                    const ui::DismissAction& dismiss) const {
    // Observed in addition to the view model, because a rebuilt app list is published by the
    // settings model.
    return ui::SplitView(sidebar(state), detail(state, dismiss)).observing(state.get().settings);
}

platform::ui::Node SuggestionsSettingsView::sidebar(const ui::Binding<State>& state) const {
    const State current = state.get();
    const auto& appSettings = current.settings->appSettings.get();
    // The copies of the state share this cache, so filling it here needs no state.set during a
    // render.
    auto& cache = *current.sidebarRows;
    // Compares pointers, not contents: each reload makes new setting objects, so a reloaded list
    // differs even when it names the same apps. madeFor also keeps the old objects alive, so a new
    // one cannot take an old address and pass for it. Two empty lists compare equal, and the
    // cached rows are then empty too.
    if (cache.madeFor != appSettings) {
        cache.rows.clear();
        cache.rows.reserve(appSettings.size());
        for (const auto& appSetting : appSettings) {
            const auto& bundleId = *appSetting->bundleId;
            cache.rows.push_back(ui::HStack{ui::Label(ui::Text(*appSetting->appName)
                                                          .attribute("textAlignment", "leading")
                                                          .lineLimit(std::nullopt),
                                                      ui::Image::platform(*appSetting->icon)
                                                          .resizable()
                                                          .aspectRatio(ui::ContentMode::fit))}
                                     .tag(bundleId)
                                     .id(bundleId));
        }
        cache.madeFor = appSettings;
    }
    return ui::List(state.member(&State::selection), cache.rows)
        .listStyle(ui::ListStyle::sidebar)
        .frame(ui::Frame{.width = 200});
}

platform::ui::Node SuggestionsSettingsView::detail(const ui::Binding<State>& state,
                                                   const ui::DismissAction& dismiss) const {
    const State current = state.get();
    std::shared_ptr<SuggestionsAppSetting> selected;
    // A selection that is not in the list, such as a deep link to an excluded app, leaves selected
    // null, and the no-selection text is shown.
    if (current.selection) {
        for (const auto& appSetting : current.settings->appSettings.get()) {
            if (*appSetting->bundleId == *current.selection) {
                selected = appSetting;
                break;
            }
        }
    }
    ui::Node shown = selected
                         ? ui::Node(SuggestionsAppSettingPanel{selected}).id(*selected->bundleId)
                         : ui::Text::localized("ELVOSUGGESTIONS_NO_SELECTION");
    auto view = *this;
    return ui::VStack({shown}, ui::HorizontalAlignment::center)
        .onAppear([view, state] { view.selectInitialApp(state); })
        .overlay(current.showPrivacySheet
                     ? ui::Node(ElvoAndPrivacySheetView{state.member(&State::showPrivacySheet)})
                     : ui::Node(ui::Empty()),
                 ui::Alignment::center)
        .toolbar({
            {ui::ToolbarPlacement::destructiveAction, ui::Button(ui::Text(privacyButtonTitle()),
                                                                 [state] {
                                                                     // Read at the click, not taken from the rendered
                                                                     // copy: set replaces the whole State, and an older
                                                                     // copy could bring back an outdated selection.
                                                                     auto changed = state.get();
                                                                     changed.showPrivacySheet =
                                                                         true;
                                                                     state.set(std::move(changed));
                                                                 })},
            {ui::ToolbarPlacement::confirmationAction,
             ui::Button(ui::Text::localized("ELVOSUGGESTIONS_DEFAULT_BUTTON"),
                        [dismiss] {
                            // The action can be empty, in which case the button does nothing.
                            if (dismiss) {
                                dismiss();
                            }
                        })
                 .keyboardShortcut(ui::KeyboardShortcut::defaultAction)},
        });
}

void SuggestionsSettingsView::selectInitialApp(const ui::Binding<State>& state) const {
    auto changed = state.get();
    if (const auto& preselected = preferencesViewModel->suggestionsSheetSelectedApp.get()) {
        changed.selection = preselected;
    } else {
        const auto& appSettings = changed.settings->appSettings.get();
        // The empty check comes first because front() on an empty vector is undefined.
        changed.selection =
            appSettings.empty() ? std::nullopt : std::optional(*appSettings.front()->bundleId);
    }
    state.set(std::move(changed));
}

}  // namespace elvo
