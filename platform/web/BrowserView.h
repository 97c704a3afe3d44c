#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/web/URL.h"
#include "platform/window/NativeView.h"

namespace platform::web {

// How a request may use cached answers, by the platform's raw values.
enum class CachePolicy : int { useProtocolCachePolicy = 0, reloadIgnoringLocalCacheData = 1 };

struct URLRequest {
    URL url;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    double timeoutInterval = 60;  // seconds
};

// The web view: shows the page of the requests it is asked to load. Loading is its own affair
// and reports nothing to the caller. The simulated view records every request it was given and
// touches no network. Main thread only.
class BrowserView : public window::NativeView {
  public:
    // A web view with the default configuration.
    static std::shared_ptr<BrowserView> make();

    void load(URLRequest request) { requests_.push_back(std::move(request)); }

    // Every request it was asked to load, oldest first.
    const std::vector<URLRequest>& requests() const { return requests_; }

  private:
    BrowserView() : NativeView(window::Rect{}) {}
    std::vector<URLRequest> requests_;
};

inline std::shared_ptr<BrowserView> BrowserView::make() {
    return std::shared_ptr<BrowserView>(new BrowserView());
}

}  // namespace platform::web
