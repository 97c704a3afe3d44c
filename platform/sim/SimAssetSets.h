#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AssetSetManager.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The asset-set manager, from the profile's "assetSets":
//   "updateError": "<description>"   (updates complete with it),
//   "completes": true                (false: updates wait for completeHeldUpdates())
// Completions run on the given queue, or on the background executor without one.
class SimAssetSets : public services::AssetSetManager {
  public:
    struct Request {
        std::string subscriber;
        std::optional<std::string> subscription;
    };

    explicit SimAssetSets(const ProfileSection& profile);

    void updateAssets(const std::string& subscriber, std::optional<std::string> subscription,
                      std::optional<std::vector<std::string>> policies,
                      std::shared_ptr<dispatch::Queue> queue, Progress progress,
                      Completion completion) override;

    std::vector<Request> requests() const;
    void setCompletes(bool completes);
    void completeHeldUpdates();

  private:
    struct Pending {
        std::shared_ptr<dispatch::Queue> queue;
        Completion completion;
    };
    void complete(Pending pending);

    mutable std::mutex mutex_;
    std::optional<services::ServiceError> updateError_;
    bool completes_;
    std::vector<Request> requests_;
    std::deque<Pending> held_;
};

}  // namespace platform::sim
