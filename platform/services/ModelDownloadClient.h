#pragma once

#include <functional>
#include <memory>

#include "platform/Platform.h"
#include "platform/dispatch/AsyncStream.h"
#include "platform/services/ServiceResult.h"

namespace platform::services {

// One request for the models of the intelligence settings. A client serves one download.
class ModelDownloadClient {
  public:
    using Progress = dispatch::AsyncStream<double>;

    virtual ~ModelDownloadClient() = default;
    // On success a stream of fractions done that ends when the download is over; the completion
    // runs once, on any thread.
    virtual void requestDownloadForSettings(
        std::function<void(ServiceResult<Progress>)> completion) = 0;

    // A new client from the platform.
    static std::unique_ptr<ModelDownloadClient> make();
};

// Makes download clients; the platform's entry to the model catalogue's downloads.
class ModelDownloadClientFactory {
  public:
    virtual ~ModelDownloadClientFactory() = default;
    virtual std::unique_ptr<ModelDownloadClient> makeClient() = 0;
};

inline std::unique_ptr<ModelDownloadClient> ModelDownloadClient::make() {
    return platform::service<ModelDownloadClientFactory>()->makeClient();
}

}  // namespace platform::services
