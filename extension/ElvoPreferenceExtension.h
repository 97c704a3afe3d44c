#pragma once

#include <memory>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "extension/ElvoPreferenceClient.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/host/Scene.h"
#include "platform/host/SettingsHost.h"

namespace elvo {

// The pane's entry: the extension runtime makes it once and asks it for its scene. Making it
// builds every long-lived object of the pane, in a fixed order, and wires the weak back
// references between them; nothing tears them down.
struct ElvoPreferenceExtension {
    // Coordinator (which starts the module manager), store, view model, the provider when the
    // device is eligible for the intelligence features (decided once), then the client.
    ElvoPreferenceExtension();

    // The configuration scene: one content scene with the pane scene of the client and the root
    // view, which takes the view model lazily. The scene closures hold a copy of this value, so
    // all five objects stay alive with them.
    platform::host::ConfigurationScene body() const;

    // The process entry: hands this type to the extension runtime's main routine.
    static platform::host::SettingsHost::Launch main(platform::ui::Environment environment = {});

    std::shared_ptr<ElvoPreferenceClient> preferenceClient;
    std::shared_ptr<PreferencesCoordinator> coordinator;
    std::shared_ptr<PreferencesStore> store;
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    // Absent when the device is not eligible for the intelligence features.
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;
};

static_assert(platform::host::AppExtensionEntry<ElvoPreferenceExtension>);

}  // namespace elvo
