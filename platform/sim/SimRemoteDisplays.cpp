/*
 * Keeps the list of connected displays and hands out browsers that look at that list live instead
 * of holding a copy. A change goes from connect() or disconnect() through a main-queue task per
 * browser to report(), which gives the delegate the full set of identifiers. The links between
 * displays, browsers and delegates are weak, so the caller must keep its browser and delegate
 * alive to hear anything. The object itself must be held by a shared_ptr, or its browsers find no
 * displays.
 */
#include "platform/sim/SimRemoteDisplays.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using foundation::Uuid;
using services::RemoteDeviceBrowser;
using services::RemoteDeviceBrowserDelegate;

class SimRemoteDisplays::Browser : public RemoteDeviceBrowser {
  public:
    Browser(std::weak_ptr<const SimRemoteDisplays> displays, std::int64_t deviceType,
            std::weak_ptr<RemoteDeviceBrowserDelegate> delegate)
        : displays_(std::move(displays)), deviceType_(deviceType), delegate_(std::move(delegate)) {}

    std::int64_t deviceType() const override {
        recordServiceCall("RemoteDeviceBrowser", "deviceType");
        return deviceType_;
    }

    bool supportsCompactPhrase(const Uuid& deviceID) const override {
        recordServiceCall("RemoteDeviceBrowser", "supportsCompactPhrase", deviceID);
        auto displays = displays_.lock();
        if (!displays) {
            return false;
        }
        // Counted before the type check, so questions to browsers that see no displays count as
        // well. The counter is mutable because browsers hold the displays as const.
        ++displays->compactPhraseQueries_;
        if (!seesDisplays()) {
            return false;
        }
        const auto& connected = displays->connected_;
        auto display = std::find_if(connected.begin(), connected.end(),
                                    [&](const Display& d) { return d.identifier == deviceID; });
        // A display that is not connected answers false, the same as one without support.
        return display != connected.end() && display->supportsCompactPhrase;
    }

    std::set<Uuid> identifiers() const {
        std::set<Uuid> result;
        auto displays = displays_.lock();
        if (displays && seesDisplays()) {
            for (const auto& display : displays->connected_) {
                result.insert(display.identifier);
            }
        }
        return result;
    }

    // The set is read when the report runs, not when the change happened. Connecting A and then B
    // in one turn queues two reports, and both carry A and B.
    void report() {
        if (auto delegate = delegate_.lock()) {
            delegate->remoteDeviceBrowserDidChange(*this, identifiers());
        }
    }

    bool seesDisplays() const { return deviceType_ == remoteDisplayDeviceType; }

  private:
    std::weak_ptr<const SimRemoteDisplays> displays_;
    std::int64_t deviceType_;
    std::weak_ptr<RemoteDeviceBrowserDelegate> delegate_;
};

SimRemoteDisplays::SimRemoteDisplays(const ProfileSection& profile,
                                     std::shared_ptr<SimVoiceTriggerPreferences> voiceTrigger)
    : voiceTrigger_(std::move(voiceTrigger)) {
    auto section = profile.section("remoteDisplays");
    // An entry without a valid identifier is reported and skipped. Displays loaded here do not set
    // the ever-connected preference; only connect() does.
    for (const auto& item : section.items("connected")) {
        auto identifier = Uuid::parse(item.text("identifier", ""));
        if (!identifier) {
            item.reject("identifier", "a UUID");
            continue;
        }
        connected_.push_back({*identifier, item.boolean("supportsCompactPhrase", false)});
    }
}

std::shared_ptr<RemoteDeviceBrowser> SimRemoteDisplays::makeBrowser(
    std::int64_t deviceType, std::weak_ptr<RemoteDeviceBrowserDelegate> delegate) {
    recordServiceCall("RemoteDeviceBrowsers", "makeBrowser", deviceType);
    // A refused request is not counted in browsersMade().
    if (refuse_) {
        return nullptr;
    }
    ++browsersMade_;
    auto browser = std::make_shared<Browser>(weak_from_this(), deviceType, std::move(delegate));
    // Clears out browsers that their callers have dropped, so the list does not grow with each one
    // ever made.
    std::erase_if(browsers_, [](const auto& weak) { return weak.expired(); });
    browsers_.push_back(browser);
    // With nothing connected no first report is sent, so a delegate must not wait for one to learn
    // that the set is empty. Queuing it lets the caller receive the browser before its delegate
    // hears from it.
    if (browser->seesDisplays() && !connected_.empty()) {
        reportLater(browser);
    }
    return browser;
}

void SimRemoteDisplays::connect(Display display) {
    // Removing the old entry first keeps identifiers unique here, and the new entry's
    // compact-phrase flag replaces the old one.
    std::erase_if(connected_, [&](const Display& d) { return d.identifier == display.identifier; });
    connected_.push_back(display);
    // Written only on the first connection; disconnect() leaves it set, as it records that a
    // display was ever there.
    if (!voiceTrigger_->remoteDisplayEverConnected()) {
        voiceTrigger_->setRemoteDisplayEverConnected(true);
    }
    reportChange();
}

void SimRemoteDisplays::disconnect(const Uuid& identifier) {
    auto removed =
        std::erase_if(connected_, [&](const Display& d) { return d.identifier == identifier; });
    // Disconnecting an unknown identifier changes nothing, so no delegate is told.
    if (removed > 0) {
        reportChange();
    }
}

void SimRemoteDisplays::reportChange() {
    for (const auto& weak : browsers_) {
        auto browser = weak.lock();
        if (browser && browser->seesDisplays()) {
            reportLater(browser);
        }
    }
}

void SimRemoteDisplays::reportLater(const std::shared_ptr<Browser>& browser) const {
    // The task holds the browser weakly, so one dropped before its turn comes is not kept alive
    // and reports nothing.
    platform::mainQueue().async([weak = std::weak_ptr<Browser>(browser)] {
        if (auto browser = weak.lock()) {
            browser->report();
        }
    });
}

}  // namespace platform::sim
