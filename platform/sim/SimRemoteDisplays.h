#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Uuid.h"
#include "platform/services/RemoteDeviceBrowser.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/SimVoiceTriggerPreferences.h"

namespace platform::sim {

// The remote displays connected to the device, from the profile's "remoteDisplays":
//   {"connected": [{"identifier": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
//                   "supportsCompactPhrase": true}]}
// Browsers of device type 11 see these displays; browsers of any other type see none. A browser
// reports on a later main-queue turn: after it starts when displays are connected, and after each
// connect or disconnect. Connecting a display also records in the voice-trigger preferences that
// one was ever connected. Fault: refuse new browsers. Main thread only.
class SimRemoteDisplays : public services::RemoteDeviceBrowsers,
                          public std::enable_shared_from_this<SimRemoteDisplays> {
  public:
    struct Display {
        foundation::Uuid identifier;
        bool supportsCompactPhrase = false;
    };

    SimRemoteDisplays(const ProfileSection& profile,
                      std::shared_ptr<SimVoiceTriggerPreferences> voiceTrigger);

    std::shared_ptr<services::RemoteDeviceBrowser> makeBrowser(
        std::int64_t deviceType,
        std::weak_ptr<services::RemoteDeviceBrowserDelegate> delegate) override;

    // Outside changes. Connecting a display that is connected already replaces it.
    void connect(Display display);
    void disconnect(const foundation::Uuid& identifier);

    const std::vector<Display>& connected() const { return connected_; }
    void setRefuseBrowsers(bool refuse) { refuse_ = refuse; }
    int browsersMade() const { return browsersMade_; }
    // How often a browser was asked whether a display supports the compact phrase.
    int compactPhraseQueries() const { return compactPhraseQueries_; }

  private:
    class Browser;
    void reportLater(const std::shared_ptr<Browser>& browser) const;
    void reportChange();

    std::shared_ptr<SimVoiceTriggerPreferences> voiceTrigger_;
    std::vector<Display> connected_;
    std::vector<std::weak_ptr<Browser>> browsers_;
    bool refuse_ = false;
    int browsersMade_ = 0;
    mutable int compactPhraseQueries_ = 0;
};

}  // namespace platform::sim
