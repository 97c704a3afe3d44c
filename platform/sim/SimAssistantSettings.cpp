/*
 * Hands out connections that answer two settings queries from the service's current values, or
 * withhold the answer as the outcome set for that query demands. Connections hold the service
 * weakly, so they do not prolong its life. Replies go through one helper, which counts them and
 * posts them to the background queue.
 */
#include "platform/sim/SimAssistantSettings.h"

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimServiceError.h"

namespace platform::sim {

class SimAssistantSettings::Connection : public services::AssistantSettingsConnection {
  public:
    explicit Connection(std::weak_ptr<SimAssistantSettings> service)
        : service_(std::move(service)) {}

    void fetchMultiUserVoiceIdentification(MultiUserCompletion completion) override {
        recordServiceCall("AssistantSettingsConnection", "fetchMultiUserVoiceIdentification");
        auto service = service_.lock();
        // This query's completion takes no error, so the fail outcome is silence here too, just
        // like neverComplete. A destroyed service also leaves the query unanswered.
        if (!service || service->multiUserOutcome_.get() != Outcome::answer || !completion) {
            return;
        }
        // Read now rather than in the reply, so a later change of the setting does not alter an
        // answer already queued.
        bool enabled = service->multiUser_.get();
        answer(*service, [completion = std::move(completion), enabled] { completion(enabled); });
    }

    void fetchSupportedMultiUserLanguageCodes(LanguageCodesCompletion completion) override {
        recordServiceCall("AssistantSettingsConnection", "fetchSupportedMultiUserLanguageCodes");
        auto service = service_.lock();
        if (!service || !completion) {
            return;
        }
        switch (service->languagesOutcome_.get()) {
            case Outcome::neverComplete:
                return;
            case Outcome::fail:
                // A failure is a reply as well, and so it counts in queriesAnswered().
                answer(*service, [completion = std::move(completion)] {
                    completion(std::nullopt,
                               simulatedError("The settings service is unavailable."));
                });
                return;
            case Outcome::answer:
                answer(*service,
                       [completion = std::move(completion), codes = service->languages_.get()] {
                           completion(codes, std::nullopt);
                       });
                return;
        }
    }

  private:
    // The count rises when the reply is queued, which may be before the completion has run.
    static void answer(SimAssistantSettings& service, std::function<void()> reply) {
        service.queriesAnswered_.increment();
        Platform::current().background().post(std::move(reply));
    }

    std::weak_ptr<SimAssistantSettings> service_;
};

SimAssistantSettings::SimAssistantSettings(const ProfileSection& profile) {
    auto section = profile.section("settingsService");
    multiUser_.set(section.boolean("multiUserVoiceIdentification", false));
    plist::Array languages;
    for (auto& code : section.texts("multiUserLanguages")) {
        languages.emplace_back(std::move(code));
    }
    languages_.set(std::move(languages));
}

std::shared_ptr<services::AssistantSettingsConnection> SimAssistantSettings::makeConnection() {
    recordServiceCall("AssistantSettingsService", "makeConnection");
    connectionsMade_.increment();
    // The service must be owned by a shared_ptr; otherwise this weak pointer is empty and the
    // connection answers nothing.
    return std::make_shared<Connection>(weak_from_this());
}

}  // namespace platform::sim
