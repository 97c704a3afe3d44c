/*
 * Splices a Markdown link into the format, parses the result and catches presses on the link
 * through the openURL action.
 */
#include "screens/TextWithLink.h"

#include "platform/foundation/TextFormat.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Markdown.h"
#include "platform/ui/Views.h"

namespace elvo {

namespace ui = platform::ui;

platform::ui::Node TextWithLink::body() const {
    const std::string markdownLink = "[" + linkText + "](" + linkDestination + ")";
    auto parsed = ui::parseMarkdown(platform::foundation::formatText(format, {markdownLink}));
    // The fallback run carries the same destination, so it still behaves as a link.
    auto text =
        parsed.text ? *parsed.text : ui::AttributedText{{ui::TextRun{linkText, linkDestination}}};
    return ui::Text(std::move(text))
        .environment(ui::env::openURL,
                     ui::OpenURLAction([isLinkActive = isLinkActive](const std::string&) {
                         isLinkActive.set(true);
                         return ui::OpenURLResult::handled;
                     }));
}

}  // namespace elvo
