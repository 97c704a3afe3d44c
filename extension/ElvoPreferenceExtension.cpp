#include "extension/ElvoPreferenceExtension.h"

#include <utility>

#include "core/Log.h"

namespace elvo {

ElvoPreferenceExtension::ElvoPreferenceExtension() {
    auto coordinator = PreferencesCoordinator::create();
    auto store = PreferencesStore::create();
    store->preferencesCoordinator = coordinator;
    auto viewModel = PreferencesViewModel::create(store, coordinator);
    std::shared_ptr<BVAvailabilityProvider> provider;
    if (BVAvailabilityProvider::deviceEligibleForBV()) {
        provider = BVAvailabilityProvider::create(viewModel);
        coordinator->bvavailabilityProvider = provider;
        viewModel->bvAvailabilityProvider = provider;
    }
    auto client = ElvoPreferenceClient::create(store, viewModel, provider);
    Log::info(Log::LogType::settings, "init()");

    preferenceClient = std::move(client);
    this->coordinator = std::move(coordinator);
    this->store = std::move(store);
    preferencesViewModel = std::move(viewModel);
    bvAvailabilityProvider = std::move(provider);
}

platform::host::ConfigurationScene ElvoPreferenceExtension::body() const {
    // The root view arrives with the main form; until then the pane scene has none and the host
    // shows nothing while the client answers every host call.
    return platform::host::ConfigurationScene({platform::host::ContentViewScene(
        [self = *this] { return platform::host::PaneScene(self.preferenceClient, nullptr); })});
}

platform::host::SettingsHost::Launch ElvoPreferenceExtension::main(
    platform::ui::Environment environment) {
    return platform::host::SettingsHost::appExtensionMain<ElvoPreferenceExtension>(
        std::move(environment));
}

}  // namespace elvo
