#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/HelpViewer.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The help viewer: records each page it was asked to open (anchor, book). Main thread only.
class SimHelpViewer : public services::HelpViewer {
  public:
    void openHelpAnchor(const std::string& anchor, const std::string& inBook) override {
        recordServiceCall("HelpViewer", "openHelpAnchor", anchor, inBook);
        opened_.emplace_back(anchor, inBook);
    }
    const std::vector<std::pair<std::string, std::string>>& opened() const { return opened_; }

  private:
    std::vector<std::pair<std::string, std::string>> opened_;
};

}  // namespace platform::sim
