#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/services/SearchReceiverPreferences.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The search index's receiver preferences, from the profile's "applications":
//   {"searchReceivers": {"<bundle identifier>": <number>}}
// Without the key there is no data. Every object made shares this state; the index changing it
// (setReceivers) tells each object that still lives, through its handler on its queue.
// Thread-safe.
class SimSearchReceivers : public services::SearchReceivers,
                           public std::enable_shared_from_this<SimSearchReceivers> {
  public:
    explicit SimSearchReceivers(const ProfileSection& applications);

    std::shared_ptr<services::SearchReceiverPreferences> makePreferences() override;

    std::shared_ptr<const plist::Dictionary> receivers() const;
    // The index changes its receivers (nothing: it has no data).
    void setReceivers(std::optional<plist::Dictionary> receivers);
    // Receiver-preferences objects that still live.
    std::size_t liveCount() const;

  private:
    class Preferences;

    mutable std::mutex mutex_;
    std::shared_ptr<const plist::Dictionary> receivers_;
    std::vector<std::weak_ptr<Preferences>> made_;
};

}  // namespace platform::sim
