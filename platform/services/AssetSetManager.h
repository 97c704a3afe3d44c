#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// Keeps the asset sets that subscribers (system components) need on the device up to date.
class AssetSetManager {
  public:
    using Progress = std::function<void(double fraction)>;
    using Completion = std::function<void(std::optional<ServiceError>)>;

    virtual ~AssetSetManager() = default;
    // Brings the subscriber's asset set (or one named subscription of it) up to date. Progress and
    // the completion run on `queue` when one is given, on any thread otherwise; the completion
    // runs once when the platform is done.
    virtual void updateAssets(const std::string& subscriber,
                              std::optional<std::string> subscription,
                              std::optional<std::vector<std::string>> policies,
                              std::shared_ptr<dispatch::Queue> queue, Progress progress,
                              Completion completion) = 0;

    static std::shared_ptr<AssetSetManager> shared() {
        return platform::service<AssetSetManager>();
    }
};

}  // namespace platform::services
