/*
 * Declares a capabilities service that holds its own restriction, languages and hardware flag but
 * takes voices from a shared catalogue. The simple getters journal the call first and then return
 * the held value. The setters pass through the notifier, so the object needs both the catalogue
 * and the notifier for its whole life and shares ownership of them.
 */
#pragma once

#include <memory>

#include "platform/services/AssistantCapabilities.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimValue.h"
#include "platform/sim/SimVoiceCatalog.h"

namespace platform::sim {

// Restriction, languages and hardware, from the profile's "capabilities":
//   {"restrictionReason": 0, "supportedLanguages": ["en-US", ...], "neuralEngine": true}
// and the voices of the shared voice catalogue.
class SimAssistantCapabilities : public services::AssistantCapabilities {
  public:
    // Takes the profile section that contains "capabilities", not that object itself.
    SimAssistantCapabilities(const ProfileSection& profile,
                             std::shared_ptr<SimVoiceCatalog> catalog,
                             std::shared_ptr<SimNotifier> notifier);

    services::KXAssistantRestrictedReason restrictionReason() const override {
        recordServiceCall("AssistantCapabilities", "restrictionReason");
        return restrictionReason_.get();
    }
    std::vector<std::string> supportedLanguages() const override {
        recordServiceCall("AssistantCapabilities", "supportedLanguages");
        return supportedLanguages_.get();
    }
    std::optional<std::vector<services::AssistantVoice>> allVoices(
        const std::string& sessionLanguage) const override;
    bool deviceSupportsNeuralEngine() const override {
        recordServiceCall("AssistantCapabilities", "deviceSupportsNeuralEngine");
        return neuralEngine_.get();
    }

    // Outside change (device management, parental controls): announced as a preference change.
    void setRestrictionReason(services::KXAssistantRestrictedReason reason);
    // Replaces the whole list; nothing is merged with the languages set before.
    void setSupportedLanguages(std::vector<std::string> languages);

  private:
    // Asked again on every allVoices() call, so no voice list is kept here.
    std::shared_ptr<SimVoiceCatalog> catalog_;
    std::shared_ptr<SimNotifier> notifier_;
    SimValue<services::KXAssistantRestrictedReason> restrictionReason_;
    SimValue<std::vector<std::string>> supportedLanguages_;
    // Set once from the profile; unlike the two values above it has no setter.
    SimValue<bool> neuralEngine_;
};

}  // namespace platform::sim
