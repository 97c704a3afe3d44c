/*
 * Picks between a platform image and the pane's own asset by the flag the caller passes in.
 */
#include "screens/DialogIcon.h"

#include "platform/services/IntelligenceImages.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node dialogIcon(bool bvEnabled) {
    if (bvEnabled) {
        return ui::Image::platform(platform::services::IntelligenceImages::qzeAssistantIconLarge());
    }
    return ui::Image::asset("extension-icon");
}

}  // namespace elvo
