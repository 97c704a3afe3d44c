#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "platform/services/ModelDownloadClient.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The model catalogue's downloads, from the profile's "modelDownload":
//   "requestError": "<description>"    (every request fails with it),
//   "fractions": [0.25, 0.5, 1.0]      (the progress each download reports),
//   "finishes": true                   (false: the progress stream stays open)
// Each request answers on the background executor with a stream that already holds the
// fractions. Tests drive open streams with yieldToOpenDownloads() and finishOpenDownloads().
class SimModelDownloads : public services::ModelDownloadClientFactory,
                          public std::enable_shared_from_this<SimModelDownloads> {
  public:
    explicit SimModelDownloads(const ProfileSection& profile);

    std::unique_ptr<services::ModelDownloadClient> makeClient() override;

    void setRequestError(std::optional<services::ServiceError> error);
    void setFractions(std::vector<double> fractions);
    void setFinishes(bool finishes);
    void yieldToOpenDownloads(double fraction);
    void finishOpenDownloads();

    std::size_t clientsMade() const;
    std::size_t requests() const;

  private:
    class Client;
    void request(
        std::function<void(services::ServiceResult<services::ModelDownloadClient::Progress>)>
            completion);

    mutable std::mutex mutex_;
    std::optional<services::ServiceError> requestError_;
    std::vector<double> fractions_;
    bool finishes_;
    std::vector<dispatch::AsyncStream<double>::Continuation> open_;
    std::size_t clientsMade_ = 0;
    std::size_t requests_ = 0;
};

}  // namespace platform::sim
