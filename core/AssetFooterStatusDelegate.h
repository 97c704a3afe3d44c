#pragma once

#include <string>

namespace elvo {

// Receives the footer text of the on-device processing footer from the understanding-asset
// downloader, on whatever thread the platform reported the asset state.
class AssetFooterStatusDelegate {
  public:
    virtual ~AssetFooterStatusDelegate() = default;
    virtual void didReceiveString(const std::string& text) = 0;
};

}  // namespace elvo
