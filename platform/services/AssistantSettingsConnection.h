#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/ServiceError.h"

namespace platform::services {

// A connection to the assistant's settings service, for the home speakers' multi-user settings.
// Completions arrive on a thread of the service's choosing.
class AssistantSettingsConnection {
  public:
    using MultiUserCompletion = std::function<void(bool enabled)>;
    using LanguageCodesCompletion =
        std::function<void(std::optional<plist::Array> codes, std::optional<ServiceError> error)>;

    virtual ~AssistantSettingsConnection() = default;
    virtual void fetchMultiUserVoiceIdentification(MultiUserCompletion completion) = 0;
    virtual void fetchSupportedMultiUserLanguageCodes(LanguageCodesCompletion completion) = 0;

    // A new connection.
    static std::shared_ptr<AssistantSettingsConnection> make();
};

// Opens connections to the settings service.
class AssistantSettingsService {
  public:
    virtual ~AssistantSettingsService() = default;
    virtual std::shared_ptr<AssistantSettingsConnection> makeConnection() = 0;
};

inline std::shared_ptr<AssistantSettingsConnection> AssistantSettingsConnection::make() {
    return platform::service<AssistantSettingsService>()->makeConnection();
}

}  // namespace platform::services
