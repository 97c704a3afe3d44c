#pragma once

#include <string>

#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// A line of text with one inline link: `format` holds one "%@", which receives the link. Following
// the link sets `isLinkActive` to true and opens nothing. The link text goes into the Markdown
// as it stands, so Markdown characters in it read as Markdown; text the parser refuses shows as
// the link text alone, still a link.
struct TextWithLink {
    std::string format;
    std::string linkText;
    platform::ui::Binding<bool> isLinkActive;

    // The destination of the link; never opened.
    static inline const std::string linkDestination = "link://1";

    platform::ui::Node body() const;
};

}  // namespace elvo
