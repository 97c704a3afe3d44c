/*
 * Hosts a browser view that starts loading its address as soon as it is made.
 */
#include "screens/WebView.h"

#include "platform/ui/Views.h"
#include "platform/web/BrowserView.h"

namespace elvo {

namespace ui = platform::ui;
using platform::web::BrowserView;

platform::ui::Node WebView::body() const {
    return ui::NativeHost(ui::NativeHostSpec<BrowserView>{
        .name = "WebView",
        .make =
            [url = url](const ui::NativeContext&) {
                // The closure owns a copy of the URL because the host may call it after body() has
                // returned.
                auto view = BrowserView::make();
                view->load(
                    {url, platform::web::CachePolicy::useProtocolCachePolicy, timeoutInterval});
                return view;
            },
    });
}

}  // namespace elvo
