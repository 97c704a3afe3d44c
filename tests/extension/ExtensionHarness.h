#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "extension/ElvoPreferenceExtension.h"
#include "platform/services/ModelUseCase.h"
#include "platform/window/NativeView.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {

// The intelligence models' availability for the settings use case, as a profile patch.
inline nlohmann::json settingsAvailability(nlohmann::json status) {
    nlohmann::json patch;
    patch["modelAvailability"]["useCases"][platform::services::ModelUseCase::settingsLumora.id] =
        std::move(status);
    return patch;
}

// A device that cannot run the intelligence features.
inline nlohmann::json ineligibleDevice() {
    return settingsAvailability({{"status", "unavailable"}, {"reasons", {"deviceNotCapable"}}});
}

// The extension as the runtime makes it, over the simulated device of the default profile with
// `overrides` merged in, after everything its start queued has run. The coordinator has the
// pane's window, as the window accessor would give it.
struct ExtensionHarness {
    explicit ExtensionHarness(const nlohmann::json& overrides = nlohmann::json::object())
        : test(overrides) {
        extension.emplace();
        extension->coordinator->mainWindow.set(platform::window::NativeWindow::make({715, 600}));
        settle();
    }

    ElvoPreferenceClient& client() { return *extension->preferenceClient; }
    PreferencesViewModel& model() { return *extension->preferencesViewModel; }
    platform::sim::SimDevice& device() { return test.device(); }

    // Runs the queue until idle, then forgets the log.
    void settle() {
        test.runUntilIdle();
        test.log().clear();
    }
    std::size_t linesContaining(const std::string& text) {
        auto all = test.log().messages();
        return std::count_if(all.begin(), all.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    TestPlatform test;
    std::optional<ElvoPreferenceExtension> extension;
};

}  // namespace elvo::testing
