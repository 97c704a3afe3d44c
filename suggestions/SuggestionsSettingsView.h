#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PreferencesViewModel.h"
#include "platform/ui/Binding.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Node.h"
#include "screens/ElvoAndPrivacySheetView.h"
#include "suggestions/SuggestionsSettingsViewModel.h"

namespace elvo {

// The per-app suggestion sheet: a sidebar listing the apps of a list model of its own (made
// once, when the view is first installed) and a detail column with the selected app's panel.
// The toolbar opens the about-and-privacy sheet and closes this one (Return).
struct SuggestionsSettingsView {
    // The onboarding bundle whose privacy flow titles the privacy button: the assistant's own.
    static inline const std::string& elvoOnboardingIdentifier = elvoPrivacyBundleIdentifier;

    // The sidebar's rows, made again only when the model publishes a new list: a selection,
    // the privacy sheet or a change of the view model re-render the sheet, not its app list.
    struct SidebarRows {
        std::vector<std::shared_ptr<SuggestionsAppSetting>> madeFor;
        std::vector<platform::ui::Node> rows;
    };

    // What the view keeps across re-renders.
    struct State {
        std::shared_ptr<SuggestionsSettingsViewModel> settings;
        // The bundle identifier selected in the sidebar.
        std::optional<std::string> selection;
        bool showPrivacySheet = false;
        std::shared_ptr<SidebarRows> sidebarRows = std::make_shared<SidebarRows>();
    };

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;

    platform::ui::Node body() const;

    // Run when the detail column comes on screen: the deep link's app (listed or not), else the
    // first app, else none.
    void selectInitialApp(const platform::ui::Binding<State>& state) const;
    // The privacy flow's title for the privacy button.
    static std::string privacyButtonTitle();

  private:
    platform::ui::Node content(const platform::ui::Binding<State>& state,
                               const platform::ui::DismissAction& dismiss) const;
    platform::ui::Node sidebar(const platform::ui::Binding<State>& state) const;
    platform::ui::Node detail(const platform::ui::Binding<State>& state,
                              const platform::ui::DismissAction& dismiss) const;
};

}  // namespace elvo
