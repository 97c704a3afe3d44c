#pragma once

#include <optional>
#include <string>

#include "platform/services/CoprocessorInterstitials.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The interstitial updater: counts updates and completes each on a background thread. Faults:
// an update that fails, or one whose completion never comes.
class SimCoprocessorInterstitials : public services::CoprocessorInterstitials {
  public:
    enum class Outcome { succeed, fail, neverComplete };

    void update(Completion completion) override;

    void setOutcome(Outcome outcome) { outcome_.set(outcome); }
    int updateCount() const { return updateCount_.get(); }

  private:
    SimValue<Outcome> outcome_{Outcome::succeed};
    SimValue<int> updateCount_{0};
};

}  // namespace platform::sim
