#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The name of the system help book.
inline const std::string systemHelpBook = "com.ostrel.help.system";

// Opens pages of the help books.
class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual void openHelpAnchor(const std::string& anchor, const std::string& inBook) = 0;

    static std::shared_ptr<HelpViewer> shared() { return platform::service<HelpViewer>(); }
};

}  // namespace platform::services
