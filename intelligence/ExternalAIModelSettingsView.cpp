/*
 * Hands the page's request parameters unchanged to the partner panel, which supplies the whole
 * content.
 */
#include "intelligence/ExternalAIModelSettingsView.h"

#include "platform/services/PartnerSettingsPanel.h"

namespace elvo {

platform::ui::Node ExternalAIModelSettingsView::body() const {
    return platform::services::PartnerSettingsPanel{pathParams};
}

}  // namespace elvo
