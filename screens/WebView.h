#pragma once

#include "platform/ui/Node.h"
#include "platform/web/URL.h"

namespace elvo {

// A web page: a web view made once, which loads the address with the protocol's cache policy
// and a 60-second timeout, and nothing on updates.
struct WebView {
    platform::web::URL url;

    static constexpr double timeoutInterval = 60;

    platform::ui::Node body() const;
};

}  // namespace elvo
