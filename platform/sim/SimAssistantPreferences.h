#pragma once

#include <memory>

#include "platform/services/AssistantPreferences.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"
#include "platform/sim/SimVoiceCatalog.h"

namespace platform::sim {

// The assistant's preferences, from the profile's "assistant":
//   {"enabled": true, "dictationEnabled": true, "language": "en-US",
//    "outputVoice": {"name": "Aaron", "language": "en-US"}, "voiceFeedbackMode": 1,
//    "alwaysPrintResponses": false, "alwaysShowRecognizedSpeech": false}
// and the data-sharing choice from the profile's "dataSharing": {"optInStatus": 1}.
// The assistant switch and the language held here are the ones the voice-trigger preferences
// read and write too. Every setter is also how another process's write is simulated.
class SimAssistantPreferences : public services::AssistantPreferences {
  public:
    SimAssistantPreferences(const ProfileSection& profile, std::shared_ptr<SimVoiceCatalog> catalog,
                            std::shared_ptr<SimNotifier> notifier);

    bool isAssistantEnabled() const override {
        recordServiceCall("AssistantPreferences", "isAssistantEnabled");
        return enabled_.get();
    }
    void setAssistantEnabled(bool enabled) override;
    bool isDictationEnabled() const override {
        recordServiceCall("AssistantPreferences", "isDictationEnabled");
        return dictationEnabled_.get();
    }
    std::optional<std::string> languageCode() const override {
        recordServiceCall("AssistantPreferences", "languageCode");
        return language_.get();
    }
    void setLanguageCode(const std::string& languageCode) override;
    std::optional<services::AssistantVoice> outputVoice() const override {
        recordServiceCall("AssistantPreferences", "outputVoice");
        return outputVoice_.get();
    }
    void setOutputVoice(const services::AssistantVoice& voice) override;
    void synchronize() override;
    services::KXUseDeviceSpeakerForTTS voiceFeedbackMode() const override {
        recordServiceCall("AssistantPreferences", "voiceFeedbackMode");
        return voiceFeedbackMode_.get();
    }
    void setVoiceFeedbackMode(services::KXUseDeviceSpeakerForTTS mode) override;
    bool alwaysPrintResponses() const override {
        recordServiceCall("AssistantPreferences", "alwaysPrintResponses");
        return alwaysPrintResponses_.get();
    }
    void setAlwaysPrintResponses(bool value) override;
    bool alwaysShowRecognizedSpeech() const override {
        recordServiceCall("AssistantPreferences", "alwaysShowRecognizedSpeech");
        return alwaysShowRecognizedSpeech_.get();
    }
    void setAlwaysShowRecognizedSpeech(bool value) override;
    std::int64_t dataSharingOptInStatus() const override {
        recordServiceCall("AssistantPreferences", "dataSharingOptInStatus");
        return dataSharingOptInStatus_.get();
    }
    void setDataSharingOptInStatus(
        std::int64_t status, bool propagateToHomeAccessories, std::int64_t source,
        const std::string& reason,
        std::function<void(std::optional<std::string> error)> completion) override;
    std::optional<std::string> bestSupportedLanguageCode(
        const std::optional<std::string>& forLanguage) const override;
    void setCompactPhraseDisclosurePresented(bool presented) override;
    // The last data-sharing write: its propagation flag, source and reason.
    struct DataSharingWrite {
        std::int64_t status = 0;
        bool propagateToHomeAccessories = false;
        std::int64_t source = 0;
        std::string reason;
    };
    std::optional<DataSharingWrite> lastDataSharingWrite() const {
        return lastDataSharingWrite_.get();
    }
    bool compactPhraseDisclosurePresented() const {
        return compactPhraseDisclosurePresented_.get();
    }

    // Outside changes.
    void setDictationEnabled(bool enabled);
    // Leaves the assistant without a language, or without a voice.
    void clearLanguage();
    void clearOutputVoice();
    void setDataSharingOptInStatus(std::int64_t status);

    int synchronizeCount() const { return synchronizeCount_.get(); }
    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    std::shared_ptr<SimVoiceCatalog> catalog_;
    std::shared_ptr<SimNotifier> notifier_;
    SimValue<bool> enabled_;
    SimValue<bool> dictationEnabled_;
    SimValue<std::optional<std::string>> language_;
    SimValue<std::optional<services::AssistantVoice>> outputVoice_;
    SimValue<services::KXUseDeviceSpeakerForTTS> voiceFeedbackMode_;
    SimValue<bool> alwaysPrintResponses_;
    SimValue<bool> alwaysShowRecognizedSpeech_;
    SimValue<int> synchronizeCount_{0};
    SimValue<std::int64_t> dataSharingOptInStatus_;
    SimValue<std::optional<DataSharingWrite>> lastDataSharingWrite_;
    SimValue<bool> compactPhraseDisclosurePresented_;
    // The assistant language the profile calls best for the system language.
    std::optional<std::string> bestSupportedLanguage_;
    SimStateFields lasting_{"assistant"};
};

}  // namespace platform::sim
