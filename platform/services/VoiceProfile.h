#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::services {

// A speaker's voice profile for one language, as the speaker-recognition service keeps it.
struct VoiceProfile {
    std::string profileID;
    std::string languageCode;
    bool operator==(const VoiceProfile&) const = default;
};

// Makes the voice profile of the current user; handed to the pane by the onboarding flow.
class VoiceProfileProvider {
  public:
    virtual ~VoiceProfileProvider() = default;
    virtual std::optional<VoiceProfile> generateVoiceProfile() = 0;
};

// The speaker-recognition service's enrolments. Safe from any thread.
class VoiceProfileManager {
  public:
    virtual ~VoiceProfileManager() = default;
    // Without a profile identifier: any profile; without a language: any language.
    virtual bool isEnrolled(const std::optional<std::string>& profileID,
                            const std::optional<std::string>& languageCode) const = 0;
    // Whether an enrolment was discarded.
    virtual bool discardEnrollment(const std::string& profileID,
                                   const std::string& languageCode) = 0;
    virtual bool markEnrollmentSuccess(const VoiceProfile& profile) = 0;

    static std::shared_ptr<VoiceProfileManager> shared() {
        return platform::service<VoiceProfileManager>();
    }
};

// Trains a voice profile from recorded utterances.
class VoiceProfileTrainer {
  public:
    virtual ~VoiceProfileTrainer() = default;
    virtual void addUtterance(const std::vector<std::uint8_t>& audio,
                              const VoiceProfile& profile) = 0;

    static std::shared_ptr<VoiceProfileTrainer> shared() {
        return platform::service<VoiceProfileTrainer>();
    }
};

}  // namespace platform::services
