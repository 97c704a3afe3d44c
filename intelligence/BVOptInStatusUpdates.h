#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/services/ServiceError.h"

namespace elvo {

// Passes the user's opt-in changes to the model availability service one after another, in the
// order they were made, so the service never ends on the opposite of the user's last choice.
// Each update starts off the main thread once the one before it has answered.
class BVOptInStatusUpdates : public std::enable_shared_from_this<BVOptInStatusUpdates> {
  public:
    using Outcome = std::function<void(std::optional<platform::services::ServiceError>)>;

    // Queues an update; `outcome` runs, off the main thread, with the service's answer.
    void enqueue(bool optedIn, Outcome outcome);

  private:
    struct Update {
        bool optedIn = false;
        Outcome outcome;
    };
    void start(Update update);
    void finished();

    std::mutex mutex_;
    std::deque<Update> waiting_;
    bool running_ = false;
};

}  // namespace elvo
