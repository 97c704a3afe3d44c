/*
 * Lays out a tip's image beside its title and message, fetching the wording from the shared tips
 * framework by identifier whenever the body is built.
 */
#include "platform/services/TipBanner.h"

#include "platform/ui/Views.h"

namespace platform::services {

ui::Node TipBanner::body() const {
    auto content = TipsFramework::shared()->content(tip.id());
    return ui::HStack({ui::Image::asset(tip.tip().image()),
                       ui::VStack({ui::Text(content.title), ui::Text(content.message)},
                                  ui::HorizontalAlignment::leading)})
        .accessibilityIdentifier(tip.id());
}

}  // namespace platform::services
