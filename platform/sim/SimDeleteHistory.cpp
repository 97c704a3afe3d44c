/*
 * Queues alerts as their sheets begin and ends them oldest first when respond is called. The
 * service holds the shown alerts strongly, while each alert refers back weakly, so the two do not
 * keep each other alive.
 */
#include "platform/sim/SimDeleteHistory.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

class SimDeleteHistory::Alert : public services::DeleteHistoryAlert,
                                public std::enable_shared_from_this<Alert> {
  public:
    explicit Alert(std::weak_ptr<SimDeleteHistory> service) : service_(std::move(service)) {}

    void beginSheet(const std::shared_ptr<window::NativeWindow>&, Completion completion) override {
        recordServiceCall("DeleteHistoryAlert", "beginSheet");
        completion_ = std::move(completion);
        if (auto service = service_.lock()) {
            // The list keeps the alert alive until it is answered, even if the caller drops its
            // pointer.
            service->shown_.push_back(shared_from_this());
        }
    }
    bool requestSucceeded() const override {
        recordServiceCall("DeleteHistoryAlert", "requestSucceeded");
        return requestSucceeded_;
    }

    void end(std::int64_t response, bool requestSucceeds, SimDeleteHistory& service) {
        if (response == firstButtonResponse) {
            ++service.deletionRequests_;
            // Set before the completion runs, so the completion can ask whether the request
            // succeeded.
            requestSucceeded_ = requestSucceeds;
        }
        // Moved to a local first, so a completion that begins a new sheet on this alert does not
        // overwrite the function being run.
        if (auto completion = std::move(completion_)) {
            completion(response);
        }
    }

  private:
    std::weak_ptr<SimDeleteHistory> service_;
    Completion completion_;
    bool requestSucceeded_ = false;
};

std::shared_ptr<services::DeleteHistoryAlert> SimDeleteHistory::makeAlert() {
    recordServiceCall("DeleteHistoryAlerts", "makeAlert");
    ++alertsMade_;
    return std::make_shared<Alert>(weak_from_this());
}

bool SimDeleteHistory::respond(std::int64_t response, bool requestSucceeds) {
    if (shown_.empty()) {
        return false;
    }
    auto alert = shown_.front();
    // Removed before it ends, so a completion that calls respond again reaches the next alert and
    // not this one.
    shown_.erase(shown_.begin());
    alert->end(response, requestSucceeds, *this);
    return true;
}

}  // namespace platform::sim
