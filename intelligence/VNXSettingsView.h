#pragma once

#include "platform/ui/Node.h"

namespace elvo {

// The image-creation section: the access-requested row while the image-creation waitlist says
// joined, nothing otherwise. It owns its waitlist model, made when the section is first shown,
// and follows availability changes while it is on screen.
struct VNXSettingsView {
    platform::ui::Node body() const;
    // The row shown while the status is joined.
    static platform::ui::Node accessRequestedRow();
};

}  // namespace elvo
