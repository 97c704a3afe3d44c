/*
 * Builds the pane's objects in locals, wires them together, moves them into the members, then
 * describes the scene that shows them. body() copies the whole value into its closures, so the
 * scene sees the pointers as the constructor left them.
 */
#include "extension/ElvoPreferenceExtension.h"

#include <utility>

#include "core/Log.h"
#include "pane/ElvoPreferenceMainView.h"

namespace elvo {

ElvoPreferenceExtension::ElvoPreferenceExtension() {
    auto coordinator = PreferencesCoordinator::create();
    auto store = PreferencesStore::create();
    store->preferencesCoordinator = coordinator;
    auto viewModel = PreferencesViewModel::create(store, coordinator);
    // Stays null on a device that is not eligible; the client, and through body() the root view,
    // are then handed that null.
    std::shared_ptr<BVAvailabilityProvider> provider;
    if (BVAvailabilityProvider::deviceEligibleForBV()) {
        provider = BVAvailabilityProvider::create(viewModel);
        coordinator->bvavailabilityProvider = provider;
        viewModel->bvAvailabilityProvider = provider;
    }
    auto client = ElvoPreferenceClient::create(store, viewModel, provider);
    Log::info(Log::LogType::settings, "init()");

    // The moves come last because the wiring above still reads these locals. Where a local hides a
    // member of the same name, this-> picks the member.
    preferenceClient = std::move(client);
    this->coordinator = std::move(coordinator);
    this->store = std::move(store);
    preferencesViewModel = std::move(viewModel);
    bvAvailabilityProvider = std::move(provider);
}

platform::host::ConfigurationScene ElvoPreferenceExtension::body() const {
    return platform::host::ConfigurationScene({platform::host::ContentViewScene([self = *this] {
        return platform::host::PaneScene(self.preferenceClient, [self] {
            return platform::ui::Node(
                ElvoPreferenceMainView([model = self.preferencesViewModel] { return model; },
                                       self.bvAvailabilityProvider));
        });
    })});
}

platform::host::SettingsHost::Launch ElvoPreferenceExtension::main(
    platform::ui::Environment environment) {
    return platform::host::SettingsHost::appExtensionMain<ElvoPreferenceExtension>(
        std::move(environment));
}

}  // namespace elvo
