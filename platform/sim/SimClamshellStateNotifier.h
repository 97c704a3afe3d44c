#pragma once

#include <memory>

#include "platform/services/ClamshellStateNotifier.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The lid, from the profile's "lid": {"closed": false}.
class SimClamshellStateNotifier : public services::ClamshellStateNotifier {
  public:
    SimClamshellStateNotifier(const ProfileSection& profile, std::shared_ptr<SimNotifier> notifier);

    bool isInClamshellMode() const override {
        recordServiceCall("ClamshellStateNotifier", "isInClamshellMode");
        return closed_.get();
    }

    // Outside change: closing or opening the lid posts the lid notification with this notifier
    // as its sender.
    void setLidClosed(bool closed);

    // The sender the lid notifications carry.
    const void* sender() const {
        return static_cast<const services::ClamshellStateNotifier*>(this);
    }

  private:
    std::shared_ptr<SimNotifier> notifier_;
    SimValue<bool> closed_;
};

}  // namespace platform::sim
