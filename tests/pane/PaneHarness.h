#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "extension/ElvoPreferenceExtension.h"
#include "platform/host/SettingsHost.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Query.h"
#include "platform/ui/TextRenderer.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {

namespace ui = platform::ui;

// The pane as the settings host shows it: the extension started through its entry on the
// simulated device of the default profile (with `overrides` merged in), selected, with what its
// start queued run.
struct PaneHarness {
    explicit PaneHarness(const nlohmann::json& overrides = nlohmann::json::object())
        : test(overrides) {
        auto launch = ElvoPreferenceExtension::main();
        if (!launch.host) {
            throw std::runtime_error(launch.error);
        }
        host = std::move(launch.host);
        host->select();
        settle();
    }

    void settle() { test.runUntilIdle(); }
    const ui::Runtime& pane() const { return *host->pane(); }
    std::string outline() const { return ui::renderText(*host->pane()->root()); }
    ui::ElementRef find(const ui::Query& query) const { return ui::find(pane(), query); }
    // The extension's view model, as the root view was handed it.
    PreferencesViewModel& model() const {
        return *dynamic_cast<ElvoPreferenceClient&>(host->client()).preferencesViewModel();
    }

    TestPlatform test;
    std::unique_ptr<platform::host::SettingsHost> host;
};

}  // namespace elvo::testing
