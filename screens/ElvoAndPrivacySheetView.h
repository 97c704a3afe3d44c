#pragma once

#include <string>
#include <vector>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// The privacy bundle of the assistant, whose link title the requests section's footer shows.
inline const std::string elvoPrivacyBundleIdentifier = "com.ostrel.onboarding.elvo";

// The onboarding kit's combined sheet about the assistant and privacy. The caller places the
// view only while its flag is true: placing it presents the sheet over the pane's window, and
// closing the sheet writes false into the flag. It takes no room in the caller's layout.
struct ElvoAndPrivacySheetView {
    platform::ui::Binding<bool> present;

    platform::ui::Node body() const;
};

// The native host behind it: it presents when its native view is made, once per placement, and
// never on an update. The current-window action comes from the environment.
struct ElvoAndPrivacySheetViewInner {
    // The privacy topics the sheet covers, in this order.
    static const std::vector<std::string> privacyIdentifiers;

    platform::ui::Binding<bool> present;

    platform::ui::Node body() const;
};

}  // namespace elvo
