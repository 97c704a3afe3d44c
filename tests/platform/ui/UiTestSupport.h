/*
 * Common ground for the UI tests: a small observable model to bind views to, and a helper that
 * prints a mounted runtime's tree as text. Tests change the model's published values and compare
 * the outline from before and after.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/ui/Binding.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Query.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "platform/ui/Views.h"
#include "tests/support/TestPlatform.h"

namespace ui_test {

namespace ui = platform::ui;
using platform::observation::ObservableObject;
using platform::observation::Published;

// A small view model: published flags and values with hooks, as the pane's view model has.
struct Model : ObservableObject {
    Published<bool> flag{*this, false};
    Published<bool> other{*this, false};
    Published<int> count{*this, 0};
    Published<std::string> name{*this, "a"};
    Published<std::vector<std::string>> path{*this, {}};
};

// Reads the tree as last rendered and does not render by itself, so a pending change has to be
// rendered first. The root is dereferenced without a check, so the runtime must have one.
inline std::string outline(const ui::Runtime& runtime) {
    return ui::renderText(*runtime.root());
}

}  // namespace ui_test
