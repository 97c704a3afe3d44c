/*
 * Mounts a view tree for a test with the pane window's content view as its hosting view and a
 * chosen color scheme, then runs the harness so that queries see the settled tree. The window and
 * the runtime are members, so they last as long as the harness or until the next mount. The text
 * and query helpers read that runtime, which is null before the first mount, so mount has to come
 * first.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Query.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/window/NativeView.h"
#include "tests/intelligence/ProviderHarness.h"

namespace elvo::testing {

namespace ui = platform::ui;

// A provider over a view model on the simulated device, and a screen in the pane's window to
// mount the intelligence views on.
class ViewHarness : public ProviderHarness {
  public:
    explicit ViewHarness(const nlohmann::json& overrides = nlohmann::json::object())
        : ProviderHarness(overrides) {}

    // A second call replaces the runtime, so a reference returned by an earlier call should not be
    // used after it.
    ui::Runtime& mount(ui::Node view, ui::ColorScheme scheme = ui::ColorScheme::light) {
        runtime = ui::Runtime::mount(std::move(view),
                                     ui::Environment{}
                                         .with(ui::env::hostingView, window->contentView())
                                         .with(ui::env::colorScheme, scheme));
        run();
        return *runtime;
    }
    std::string outline() const { return ui::renderText(*runtime->root()); }
    ui::ElementRef find(const ui::Query& query) const { return ui::find(*runtime, query); }
    ui::ElementRef identified(const std::string& identifier) const {
        return find(ui::Query::identifier(identifier));
    }

    std::shared_ptr<platform::window::NativeWindow> window =
        platform::window::NativeWindow::make({715, 600});
    std::shared_ptr<ui::Runtime> runtime;
};

}  // namespace elvo::testing
