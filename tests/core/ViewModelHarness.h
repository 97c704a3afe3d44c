#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/window/NativeView.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {

// A stand-in for the intelligence availability provider: the view model reaches it only
// through the type-erased weak reference.
struct FakeAvailabilityProvider {
    bool qze = false;
    bool bv = false;
    bool qzeEnabled() const { return qze; }
    bool bvEnabled() const { return bv; }
};

// The pane's object graph as the extension entry builds it, over the simulated device of the
// default profile with `overrides` merged in; the coordinator has a window, so the window-bound
// flows present. Every notification the device posts is counted, which is how a test sees that
// nothing was written.
class ViewModelHarness {
  public:
    explicit ViewModelHarness(const nlohmann::json& overrides = nlohmann::json::object())
        : ViewModelHarness(unbuilt, overrides) {
        buildGraph();
    }
    // The device alone; the test builds the graph.
    struct Unbuilt {};
    static constexpr Unbuilt unbuilt{};
    ViewModelHarness(Unbuilt, const nlohmann::json& overrides) : test(overrides) {
        auto count = [this](const platform::foundation::Notification&) { ++posted; };
        test.device().localCenter()->addObserver(std::nullopt, {}, count);
        test.device().distributedCenter()->addObserver(std::nullopt, {}, count);
    }

    // The coordinator, the store and the view model, then a drain of what the start posted.
    void buildGraph() {
        coordinator = PreferencesCoordinator::create();
        coordinator->mainWindow.set(platform::window::NativeWindow::make({800, 600}));
        store = PreferencesStore::create();
        store->preferencesCoordinator = coordinator;
        model = PreferencesViewModel::create(store, coordinator);
        settle();
    }

    void giveProvider(bool qze) {
        provider = std::make_shared<FakeAvailabilityProvider>(FakeAvailabilityProvider{qze, false});
        model->bvAvailabilityProvider = provider;
        coordinator->bvavailabilityProvider = provider;
    }

    // Runs the queue until idle, then forgets what was logged and posted so far.
    void settle() {
        test.runUntilIdle();
        test.log().clear();
        posted = 0;
    }

    platform::sim::SimDevice& device() { return test.device(); }

    // The pane's log lines, in order.
    std::vector<std::string> lines() { return test.log().messages("com.ostrel.elvo"); }
    // The pane's lines that contain `text`.
    std::vector<std::string> linesContaining(const std::string& text) {
        auto all = lines();
        std::vector<std::string> found;
        std::copy_if(all.begin(), all.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
        return found;
    }

    TestPlatform test;
    int posted = 0;
    std::shared_ptr<PreferencesCoordinator> coordinator;
    std::shared_ptr<PreferencesStore> store;
    std::shared_ptr<PreferencesViewModel> model;
    std::shared_ptr<FakeAvailabilityProvider> provider;
};

// The line a sink writes for a label and a value text.
inline std::string sinkLine(const std::string& label, const std::string& text) {
    return "setupLogSinks() #viewModel " + label + " -> " + text;
}

}  // namespace elvo::testing
