/*
 * Simulates model downloads whose progress is scripted in advance. The factory hands out clients
 * that forward each request to this shared object, which answers with either the configured error
 * or a progress stream. A stream gets the scripted fractions first and is then finished or kept in
 * a list of open ones, which can be fed and closed later. One mutex guards the script, the open
 * list and the counters.
 */
#include "platform/sim/SimModelDownloads.h"

#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

namespace {

// A missing list silently gives no fractions, while a malformed one is reported and also gives
// none. Nothing is kept from a partly valid list: 0.25 followed by a text yields an empty result.
std::vector<double> fractionsFromProfile(const ProfileSection& profile) {
    std::vector<double> fractions;
    auto value = profile.propertyList("fractions");
    if (!value) {
        return fractions;
    }
    const auto* array = value->array();
    for (std::size_t i = 0; array && i < array->size(); ++i) {
        auto fraction = (*array)[i].real();
        if (!fraction) {
            // A null array marks both failures, a value that is not an array and an element that
            // is not a number, so one check after the loop handles them.
            array = nullptr;
            break;
        }
        fractions.push_back(*fraction);
    }
    if (!array) {
        profile.reject("fractions", "an array of numbers");
        fractions.clear();
    }
    return fractions;
}

}  // namespace

// Holds a strong reference to the service, so a client stays usable even if its creator drops the
// factory.
class SimModelDownloads::Client : public services::ModelDownloadClient {
  public:
    explicit Client(std::shared_ptr<SimModelDownloads> downloads)
        : downloads_(std::move(downloads)) {}
    void requestDownloadForSettings(
        std::function<void(services::ServiceResult<Progress>)> completion) override {
        recordServiceCall("ModelDownloadClient", "requestDownloadForSettings");
        downloads_->request(std::move(completion));
    }

  private:
    std::shared_ptr<SimModelDownloads> downloads_;
};

SimModelDownloads::SimModelDownloads(const ProfileSection& profile)
    : requestError_(profileError(profile, "requestError")),
      fractions_(fractionsFromProfile(profile)),
      finishes_(profile.boolean("finishes", true)) {}

std::unique_ptr<services::ModelDownloadClient> SimModelDownloads::makeClient() {
    recordServiceCall("ModelDownloadClientFactory", "makeClient");
    std::lock_guard lock(mutex_);
    ++clientsMade_;
    // shared_from_this() needs the service to be owned by a shared_ptr already; otherwise it
    // throws std::bad_weak_ptr.
    return std::make_unique<Client>(shared_from_this());
}

// The request is counted before the error check, so failed requests count too. The script is read
// at this moment, and later setter calls affect only later requests.
void SimModelDownloads::request(
    std::function<void(services::ServiceResult<services::ModelDownloadClient::Progress>)>
        completion) {
    std::lock_guard lock(mutex_);
    ++requests_;
    if (requestError_) {
        platform::background().post(
            [completion = std::move(completion), error = *requestError_] { completion(error); });
        return;
    }
    auto [stream, continuation] = dispatch::AsyncStream<double>::make();
    for (double fraction : fractions_) {
        continuation.yield(fraction);
    }
    if (finishes_) {
        continuation.finish();
    } else {
        // Kept so that yieldToOpenDownloads() and finishOpenDownloads() can reach this stream
        // after the request has been answered.
        open_.push_back(continuation);
    }
    platform::background().post(
        [completion = std::move(completion), stream = stream] { completion(stream); });
}

void SimModelDownloads::setRequestError(std::optional<services::ServiceError> error) {
    std::lock_guard lock(mutex_);
    requestError_ = std::move(error);
}

void SimModelDownloads::setFractions(std::vector<double> fractions) {
    std::lock_guard lock(mutex_);
    fractions_ = std::move(fractions);
}

void SimModelDownloads::setFinishes(bool finishes) {
    std::lock_guard lock(mutex_);
    finishes_ = finishes;
}

void SimModelDownloads::yieldToOpenDownloads(double fraction) {
    std::lock_guard lock(mutex_);
    for (const auto& continuation : open_) {
        continuation.yield(fraction);
    }
}

void SimModelDownloads::finishOpenDownloads() {
    std::lock_guard lock(mutex_);
    for (const auto& continuation : open_) {
        continuation.finish();
    }
    // Forgetting the finished continuations keeps later yields from going to closed streams.
    open_.clear();
}

std::size_t SimModelDownloads::clientsMade() const {
    std::lock_guard lock(mutex_);
    return clientsMade_;
}

std::size_t SimModelDownloads::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace platform::sim
