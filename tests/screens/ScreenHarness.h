#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/host/PaneUndo.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Query.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Views.h"
#include "platform/window/NativeView.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {

namespace ui = platform::ui;
using Json = nlohmann::json;

// The intelligence provider as the rows meet it: through the type-erased reference.
struct TestAvailabilityProvider {
    bool bv = false;
    bool qze = false;
    bool bvEnabled() const { return bv; }
    bool qzeEnabled() const { return qze; }
};

// The pane's object graph over the simulated device of the default profile (with `overrides`
// merged in), and a screen to mount rows on as the settings host shows its pane: in the host's
// window, with its undo proxy. The coordinator has no window until something reports one.
class ScreenHarness {
  public:
    // An empty (null) patch changes nothing.
    explicit ScreenHarness(const Json& overrides = Json::object())
        : test(overrides.is_null() ? Json::object() : overrides) {
        coordinator = PreferencesCoordinator::create();
        store = PreferencesStore::create();
        store->preferencesCoordinator = coordinator;
        model = PreferencesViewModel::create(store, coordinator);
        test.runUntilIdle();
    }

    // A provider the view model, the coordinator and the rows all reach.
    BVAvailabilityProviderReference giveProvider(bool bvEnabled, bool qzeEnabled = false) {
        provider = std::make_shared<TestAvailabilityProvider>(
            TestAvailabilityProvider{bvEnabled, qzeEnabled});
        model->bvAvailabilityProvider = provider;
        coordinator->bvavailabilityProvider = provider;
        return provider;
    }

    // Mounts a view and lets what its first render queued run.
    ui::Runtime& mount(ui::Node view) {
        runtime = ui::Runtime::mount(std::move(view),
                                     ui::Environment{}
                                         .with(platform::host::paneUndoProxy, undo)
                                         .with(ui::env::hostingView, window->contentView()));
        test.runUntilIdle();
        return *runtime;
    }

    void settle() { test.runUntilIdle(); }
    std::string outline() const { return ui::renderText(*runtime->root()); }
    ui::ElementRef find(const ui::Query& query) const { return ui::find(*runtime, query); }

    platform::sim::SimDevice& device() { return test.device(); }
    // The text the device's voice-trigger style gives a key.
    std::string deviceText(const std::string& key) {
        return device().voiceTriggerStyle().deviceSpecificString(key).value();
    }

    TestPlatform test;
    std::shared_ptr<PreferencesCoordinator> coordinator;
    std::shared_ptr<PreferencesStore> store;
    std::shared_ptr<PreferencesViewModel> model;
    std::shared_ptr<TestAvailabilityProvider> provider;
    std::shared_ptr<platform::host::PaneUndoProxy> undo =
        std::make_shared<platform::host::PaneUndoProxy>();
    std::shared_ptr<platform::window::NativeWindow> window =
        platform::window::NativeWindow::make({715, 600});
    std::shared_ptr<ui::Runtime> runtime;
};

}  // namespace elvo::testing
