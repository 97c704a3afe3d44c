/*
 * Answers enrolment questions from the voice-trigger preferences and notes each request made of it
 * in lists that a test can read back. The lists are a record only: nothing here feeds them into
 * the enrolment answers, so a discard or a success changes no later isEnrolled(). To change those
 * answers, change the voice-trigger preferences.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/VoiceProfile.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimValue.h"
#include "platform/sim/SimVoiceTriggerPreferences.h"

namespace platform::sim {

// Speaker recognition over the voice trigger's enrolment: a language is enrolled exactly when
// the voice-trigger preferences have a speaker enrolled for it. It keeps what the pane asked of
// it. Thread-safe.
class SimSpeakerRecognition : public services::VoiceProfileManager,
                              public services::VoiceProfileTrainer {
  public:
    explicit SimSpeakerRecognition(std::shared_ptr<SimVoiceTriggerPreferences> voiceTrigger)
        : voiceTrigger_(std::move(voiceTrigger)) {}

    // The profile is ignored: two profiles asking about one language get the same answer.
    bool isEnrolled(const std::optional<std::string>& /*profileID*/,
                    const std::optional<std::string>& languageCode) const override {
        recordServiceCall("VoiceProfileManager", "isEnrolled", languageCode);
        return voiceTrigger_->isSpeakerEnrolled(languageCode);
    }
    // Notes the request and leaves the voice trigger as it is. The result is the language's
    // current enrolment there, so it is true for an enrolled language and false for another.
    bool discardEnrollment(const std::string& profileID, const std::string& languageCode) override {
        recordServiceCall("VoiceProfileManager", "discardEnrollment", profileID, languageCode);
        discarded_.modify([&](auto& list) {
            list.push_back(services::VoiceProfile{profileID, languageCode});
        });
        return voiceTrigger_->isSpeakerEnrolled(languageCode);
    }
    // Succeeds for whatever profile it is given, with no check against the voice trigger.
    bool markEnrollmentSuccess(const services::VoiceProfile& profile) override {
        recordServiceCall("VoiceProfileManager", "markEnrollmentSuccess", profile.profileID);
        succeeded_.modify([&](auto& list) { list.push_back(profile); });
        return true;
    }
    void addUtterance(const std::vector<std::uint8_t>& audio,
                      const services::VoiceProfile& profile) override {
        recordServiceCall("VoiceProfileTrainer", "addUtterance", profile.profileID);
        // Only the size is kept, not the audio: 3200 bytes add the pair of the profile and 3200.
        utterances_.modify([&](auto& list) { list.emplace_back(profile, audio.size()); });
    }

    std::vector<services::VoiceProfile> discarded() const { return discarded_.get(); }
    std::vector<services::VoiceProfile> succeeded() const { return succeeded_.get(); }
    // Each utterance's profile and its size in bytes.
    std::vector<std::pair<services::VoiceProfile, std::size_t>> utterances() const {
        return utterances_.get();
    }

  private:
    // Must not be null, since the enrolment answers dereference it unchecked.
    std::shared_ptr<SimVoiceTriggerPreferences> voiceTrigger_;
    SimValue<std::vector<services::VoiceProfile>> discarded_;
    SimValue<std::vector<services::VoiceProfile>> succeeded_;
    SimValue<std::vector<std::pair<services::VoiceProfile, std::size_t>>> utterances_;
};

}  // namespace platform::sim
