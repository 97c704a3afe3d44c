/*
 * Simulates voice assets: it finds them in the voice catalog, runs their downloads and counts the
 * open synthesis sessions. bestAsset() returns an Asset that passes its calls back to the service,
 * where startDownload() enters the request in running_ under its voice. In automatic mode, timed
 * steps on the main queue then call reportProgress() and at last finishDownload(); in manual mode
 * the entry waits until one of the finishing methods is called. Downloads of one voice share
 * progress and end together, and client callbacks are posted to the background executor.
 */
#include "platform/sim/SimVoiceAssets.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

using services::TTSAssetProperty;
using services::VoiceAssetType;

namespace {

// Keeps client callbacks off the thread that reports or finishes a download.
void onBackground(std::function<void()> work) {
    Platform::current().background().post(std::move(work));
}

}  // namespace

// A handle that holds just the voice's key and type. It refers to the service weakly, so a client
// that keeps an asset does not keep the service alive.
class SimVoiceAssets::Asset : public services::VoiceAsset {
  public:
    Asset(std::weak_ptr<SimVoiceAssets> service, Key voice, VoiceAssetType type)
        : service_(std::move(service)), voice_(std::move(voice)), type_(type) {}

    bool isLocallyAvailable() const override {
        recordServiceCall("VoiceAsset", "isLocallyAvailable");
        auto service = service_.lock();
        if (!service) {
            return false;
        }
        // Looked up on each call, so an asset obtained before a download reports true once
        // finishDownload() has marked the voice as installed.
        auto entry = service->catalog_->entry(voice_.first, voice_.second);
        return entry && entry->installed;
    }

    void download(const std::optional<std::string>&, bool, Progress progress,
                  Completion completion) override {
        recordServiceCall("VoiceAsset", "download");
        if (auto service = service_.lock()) {
            service->startDownload(voice_, std::move(progress), std::move(completion));
        }
    }

    void cancelDownload(Completion completion) override {
        recordServiceCall("VoiceAsset", "cancelDownload");
        if (auto service = service_.lock()) {
            service->cancel(voice_, std::move(completion));
        }
    }

    std::string description() const override {
        return std::string("VoiceAsset(") +
               (type_ == VoiceAssetType::neuralVoice ? "neural" : "compact") + ", " + voice_.first +
               ", " + voice_.second + ")";
    }

  private:
    std::weak_ptr<SimVoiceAssets> service_;
    Key voice_;
    VoiceAssetType type_;
};

class SimVoiceAssets::Session : public services::SpeechSynthesisSession {
  public:
    explicit Session(std::weak_ptr<SimVoiceAssets> service) : service_(std::move(service)) {}
    ~Session() override {
        if (auto service = service_.lock()) {
            // Balances the increment in openSession(), so that openSessions_ follows the number of
            // live sessions.
            service->openSessions_.modify([](int& count) { return --count; });
        }
    }

  private:
    std::weak_ptr<SimVoiceAssets> service_;
};

SimVoiceAssets::SimVoiceAssets(const ProfileSection& profile,
                               std::shared_ptr<SimVoiceCatalog> catalog)
    : catalog_(std::move(catalog)) {
    auto section = profile.section("voiceDownloads");
    auto mode = section.text("mode", "automatic");
    if (mode != "automatic" && mode != "manual") {
        section.reject("mode", "\"automatic\" or \"manual\"");
    }
    // A mode that was rejected above falls back to automatic.
    mode_.set(mode == "manual" ? DownloadMode::manual : DownloadMode::automatic);
    steps_ = static_cast<int>(section.integer("steps", 4));
    // At least one step is needed, since the last step is what finishes an automatic download.
    // With 0 steps nothing would be scheduled and the download would stay in running_.
    if (steps_ < 1) {
        section.reject("steps", "a positive integer");
        steps_ = 1;
    }
    stepSeconds_ = section.real("stepSeconds", 0.5);
    if (stepSeconds_ < 0) {
        section.reject("stepSeconds", "a non-negative number");
        stepSeconds_ = 0;
    }
}

std::unique_ptr<services::SpeechSynthesisSession> SimVoiceAssets::openSession() {
    recordServiceCall("SpeechSynthesisService", "openSession");
    openSessions_.increment();
    return std::make_unique<Session>(weak_from_this());
}

std::shared_ptr<services::VoiceAsset> SimVoiceAssets::bestAsset(
    const std::vector<VoiceAssetType>& ofTypes,
    const std::map<TTSAssetProperty, std::string>& matching) {
    recordServiceCall("SpeechSynthesisService", "bestAsset", ofTypes, matching);
    auto name = matching.find(TTSAssetProperty::name);
    auto language = matching.find(TTSAssetProperty::language);
    // Both the name and the language are required, as together they form the catalog key.
    if (name == matching.end() || language == matching.end()) {
        return nullptr;
    }
    auto entry = catalog_->entry(name->second, language->second);
    // The entry must have an asset type that appears in ofTypes. The order of ofTypes has no
    // influence, and an empty list matches nothing. Whether the voice is installed is not checked,
    // so the result may still need a download.
    if (!entry || !entry->assetType ||
        std::find(ofTypes.begin(), ofTypes.end(), *entry->assetType) == ofTypes.end()) {
        return nullptr;
    }
    return std::make_shared<Asset>(weak_from_this(), Key{name->second, language->second},
                                   *entry->assetType);
}

void SimVoiceAssets::startDownload(const Key& voice, services::VoiceAsset::Progress progress,
                                   services::VoiceAsset::Completion completion) {
    downloadsStarted_.increment();
    // The id tells apart downloads of the same voice, so steps left over from an earlier one
    // cannot drive a later one.
    auto id = nextId_.modify([](std::uint64_t& next) { return next++; });
    // Has to come before the scheduling: a step that finds its id absent from running_ returns at
    // once, and the download would then not be finished by its steps.
    running_.modify([&](std::map<Key, std::vector<Download>>& running) {
        running[voice].push_back({id, std::move(progress), std::move(completion)});
        return id;
    });
    if (mode_.get() == DownloadMode::automatic) {
        scheduleAutomaticSteps(voice, id);
    }
}

// Queues all the steps up front. There is no timer to cancel: when a download ends early, its
// remaining steps still fire, find the id gone and return.
void SimVoiceAssets::scheduleAutomaticSteps(const Key& voice, std::uint64_t id) {
    auto entry = catalog_->entry(voice.first, voice.second);
    // A voice without a catalog entry counts as 100 units. reportProgress() uses the same
    // fallback, so the last step's amount matches the total.
    std::int64_t units = entry ? entry->units : 100;
    std::weak_ptr<SimVoiceAssets> weak = weak_from_this();
    for (int step = 1; step <= steps_; ++step) {
        // Multiplying before dividing makes the last step reach the full size. With 10 units and 3
        // steps the amounts are 3, 6 and 10; dividing first would end at 9. With 100 units, 4
        // steps and 0.5 seconds, 25 units are reported after 0.5 s and 100 after 2 s.
        Platform::current().mainQueue().asyncAfter(
            stepSeconds_ * step,
            [weak, voice, id, received = units * step / steps_, last = step == steps_] {
                auto service = weak.lock();
                if (!service || !service->isRunning(voice, id)) {
                    return;
                }
                service->reportProgress(voice, received);
                if (last) {
                    service->finishDownload(voice);
                }
            });
    }
}

bool SimVoiceAssets::isRunning(const Key& voice, std::uint64_t id) const {
    return running_.read([&](const std::map<Key, std::vector<Download>>& running) {
        auto it = running.find(voice);
        return it != running.end() && std::any_of(it->second.begin(), it->second.end(),
                                                  [id](const Download& d) { return d.id == id; });
    });
}

// Copies out and erases the voice's downloads under one lock. When a finish and a cancel race, one
// of them gets the list and the other gets an empty one, so a completion is not posted twice.
std::vector<SimVoiceAssets::Download> SimVoiceAssets::takeDownloads(const Key& voice) {
    return running_.modify([&](std::map<Key, std::vector<Download>>& running) {
        std::vector<Download> taken;
        if (auto it = running.find(voice); it != running.end()) {
            taken = std::move(it->second);
            running.erase(it);
        }
        return taken;
    });
}

void SimVoiceAssets::reportProgress(const Key& voice, std::int64_t received,
                                    std::optional<std::int64_t> total) {
    auto entry = catalog_->entry(voice.first, voice.second);
    // An explicit total replaces the catalog's size for this report only.
    std::int64_t all = total.value_or(entry ? entry->units : 100);
    // The callbacks are copied under the lock and posted after it is released, so running_ is not
    // held while work is handed to the executor.
    auto progress = running_.read([&](const std::map<Key, std::vector<Download>>& running) {
        std::vector<services::VoiceAsset::Progress> callbacks;
        if (auto it = running.find(voice); it != running.end()) {
            for (const auto& download : it->second) {
                callbacks.push_back(download.progress);
            }
        }
        return callbacks;
    });
    for (auto& callback : progress) {
        if (callback) {
            // Clamped at zero, so a report of 120 received out of 100 leaves 0 remaining and not
            // -20.
            double remaining = static_cast<double>(std::max<std::int64_t>(all - received, 0));
            onBackground(
                [callback, received, all, remaining] { callback(received, all, remaining); });
        }
    }
}

void SimVoiceAssets::finishDownload(const Key& voice, std::optional<std::string> error) {
    auto downloads = takeDownloads(voice);
    // With nothing running the call has no effect; in particular, the voice is not marked as
    // installed.
    if (downloads.empty()) {
        return;
    }
    std::optional<services::ServiceError> failure;
    if (error) {
        failure = simulatedError(*error);
    } else {
        // Done before the completions are posted, so a completion that asks isLocallyAvailable()
        // already finds the voice installed. On an error the catalog is left as it was.
        catalog_->setInstalled(voice.first, voice.second, true);
    }
    for (auto& download : downloads) {
        if (download.completion) {
            onBackground(
                [completion = std::move(download.completion), failure] { completion(failure); });
        }
    }
}

// Two kinds of completion are involved. Each running download of the voice completes with the
// cancellation error, while the cancel request's own completion gets no error, even if nothing was
// running.
void SimVoiceAssets::cancel(const Key& voice, services::VoiceAsset::Completion completion) {
    cancelsRequested_.increment();
    finishDownload(voice, "The download was cancelled.");
    if (completion) {
        onBackground([completion = std::move(completion)] { completion(std::nullopt); });
    }
}

// True from startDownload() until takeDownloads() erases the voice's entry, whichever request for
// that voice is still open.
bool SimVoiceAssets::isDownloading(const Key& voice) const {
    return running_.read([&](const std::map<Key, std::vector<Download>>& running) {
        return running.count(voice) > 0;
    });
}

}  // namespace platform::sim
