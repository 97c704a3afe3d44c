/*
 * Composes the placard label from two texts and the icon the workspace gives for the stored path.
 */
#include "screens/ElvoHeroPlacardView.h"

#include "platform/foundation/StringTable.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;
namespace services = platform::services;

// The path is joined from the core-services directory, which must therefore have no trailing slash
// of its own: the slash comes from the appended part.
std::string ElvoHeroPlacardView::defaultElvoAppFilePath() {
    return services::systemCoreServicesDirectory + "/Elvo";
}

// The icon is made resizable before the aspect ratio and the pane's icon size are applied, since a
// fixed image would keep its natural size.
platform::ui::Node ElvoHeroPlacardView::body() const {
    // The name is looked up now, for the current locale; the description where it is shown.
    return ui::Label(ui::Group{ui::Text(platform::foundation::localized("ELVO_TITLE")),
                               ui::Text::localized("ELVO_PLACARD_DESCRIPTION")},
                     ui::Image::platform(services::Workspace::shared()->icon(elvoAppFilePath))
                         .resizable({}, ui::ResizingMode::stretch)
                         .aspectRatio(ui::ContentMode::fit)
                         .apply(host::paneIconSize(host::PaneIconStyle::formLarge)));
}

}  // namespace elvo
