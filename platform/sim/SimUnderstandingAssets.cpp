/*
 * Simulates the understanding assets as one numeric state shared by all the utilities objects the
 * service hands out. A utilities object starts reporting once startObservers() has run: it then
 * listens on the local center for language and preference changes, and is listed in observing_ so
 * that setState() can reach it. Both paths end in tellDelegate(), which posts the call to the
 * background executor. Service and utilities refer to each other weakly, so neither keeps the
 * other alive.
 */
#include "platform/sim/SimUnderstandingAssets.h"

#include "platform/Platform.h"
#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;
using services::UnderstandingAssetDelegate;

// One client's view of the service. Methods lock service_ first and do nothing, or report state 0,
// once the service is gone. Objects must be owned by a shared_ptr, because startObservers() relies
// on weak_from_this().
class SimUnderstandingAssets::Utilities : public services::UnderstandingAssetUtilities,
                                          public std::enable_shared_from_this<Utilities> {
  public:
    explicit Utilities(std::weak_ptr<SimUnderstandingAssets> service)
        : service_(std::move(service)) {}
    ~Utilities() override {
        if (auto service = service_.lock()) {
            // The tokens are removed through the service's local center, so this step is possible
            // only while the service exists.
            for (auto token : tokens_) {
                service->local_->removeObserver(token);
            }
        }
    }

    void setDelegate(std::weak_ptr<UnderstandingAssetDelegate> delegate) override {
        recordServiceCall("UnderstandingAssetUtilities", "setDelegate");
        delegate_.set(std::move(delegate));
    }

    void startObservers() override {
        recordServiceCall("UnderstandingAssetUtilities", "startObservers");
        auto service = service_.lock();
        if (!service) {
            return;
        }
        service->observersStarted_.increment();
        // Taken before the observers are added, so that the first preference notification is
        // compared with the real setting and not with a default.
        lastEnabled_.set(service->assistant_->isAssistantEnabled());
        // The observers capture a weak pointer. A strong one would let the center keep this object
        // alive, and the destructor that removes the observers would not run.
        std::weak_ptr<Utilities> weak = weak_from_this();
        tokens_.push_back(service->local_->addObserver(NotificationName::kxLanguageCodeDidChange,
                                                       {}, [weak](const foundation::Notification&) {
                                                           if (auto self = weak.lock()) {
                                                               self->languageChanged();
                                                           }
                                                       }));
        tokens_.push_back(service->local_->addObserver(NotificationName::kxPreferencesDidChange, {},
                                                       [weak](const foundation::Notification&) {
                                                           if (auto self = weak.lock()) {
                                                               self->preferencesChanged();
                                                           }
                                                       }));
        service->observing_.modify([&](std::vector<std::weak_ptr<Utilities>>& all) {
            all.push_back(weak);
            return all.size();
        });
    }

    void downloadAssets() override {
        recordServiceCall("UnderstandingAssetUtilities", "downloadAssets");
        auto service = service_.lock();
        if (!service) {
            return;
        }
        service->downloadRequests_.increment();
        auto state = service->state();
        // The request is counted in every state but changes only 2 and 4. With the default state
        // of 5, a call raises downloadRequests_ and nothing else happens.
        if (state == 2 || state == 4) {
            service->setState(3);
        }
    }

    services::UnderstandingAssetStatus currentAssetStatus() const override {
        recordServiceCall("UnderstandingAssetUtilities", "currentAssetStatus");
        auto service = service_.lock();
        return {service ? service->state() : 0};
    }

    // Tells the delegate on a background thread.
    template <class Call>
    void tellDelegate(Call call) {
        // The delegate is picked when the call is posted and locked when it runs. A later
        // setDelegate() does not redirect a call already posted, and a delegate destroyed in the
        // meantime is skipped.
        Platform::current().background().post([delegate = delegate_.get(), call] {
            if (auto strong = delegate.lock()) {
                call(*strong);
            }
        });
    }

  private:
    void languageChanged() {
        if (auto service = service_.lock()) {
            auto language = service->assistant_->languageCode();
            tellDelegate([language](UnderstandingAssetDelegate& d) {
                d.assistantLanguageDidChange(language);
            });
        }
    }

    void preferencesChanged() {
        auto service = service_.lock();
        if (!service) {
            return;
        }
        bool enabled = service->assistant_->isAssistantEnabled();
        // kxPreferencesDidChange also covers other settings, so the switch is compared with its
        // last known value. If it was on and a phrase preference changes, exchange() returns true,
        // which equals enabled, and nothing is told. If it is then turned off, exchange() returns
        // true against false and the delegate hears of it once.
        if (lastEnabled_.modify([enabled](bool& last) { return std::exchange(last, enabled); }) !=
            enabled) {
            tellDelegate(
                [enabled](UnderstandingAssetDelegate& d) { d.assistantEnabledDidChange(enabled); });
        }
    }

    std::weak_ptr<SimUnderstandingAssets> service_;
    SimValue<std::weak_ptr<UnderstandingAssetDelegate>> delegate_;
    SimValue<bool> lastEnabled_;
    std::vector<foundation::ObserverToken> tokens_;
};

SimUnderstandingAssets::SimUnderstandingAssets(
    const ProfileSection& profile, std::shared_ptr<SimAssistantPreferences> assistant,
    std::shared_ptr<foundation::LocalNotificationCenter> local)
    : assistant_(std::move(assistant)), local_(std::move(local)) {
    state_.set(profile.section("understandingAssets").integer("state", 5));
}

std::shared_ptr<services::UnderstandingAssetUtilities> SimUnderstandingAssets::makeUtilities() {
    recordServiceCall("UnderstandingAssetService", "makeUtilities");
    utilitiesMade_.increment();
    // The service itself must be owned by a shared_ptr; otherwise weak_from_this() is empty and
    // the utilities behave as if the service were gone.
    return std::make_shared<Utilities>(weak_from_this());
}

void SimUnderstandingAssets::setState(std::int64_t state) {
    // Stored before the delegates are told, because handleAssetStatusUpdated() carries no value
    // and a delegate has to ask for the state.
    state_.set(state);
    // get() returns a copy, so the list is not locked during the loop. Utilities that have been
    // destroyed remain in it as expired pointers and are skipped.
    for (const auto& weak : observing_.get()) {
        if (auto utilities = weak.lock()) {
            utilities->tellDelegate(
                [](UnderstandingAssetDelegate& d) { d.handleAssetStatusUpdated(); });
        }
    }
}

}  // namespace platform::sim
