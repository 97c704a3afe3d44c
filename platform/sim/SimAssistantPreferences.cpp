/*
 * Fills the assistant's preferences from a profile, registers them for the state file and sends
 * later changes through the shared notifier, paired with the notification that announces them. The
 * constructor sets its values directly, past the notifier. The voice catalogue is asked in two
 * places: to pick a voice after a language change and to decide whether a language can be offered.
 * Methods of the service interface record themselves in the journal first, while the setters for
 * outside changes leave no entry there.
 */
#include "platform/sim/SimAssistantPreferences.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

SimAssistantPreferences::SimAssistantPreferences(const ProfileSection& profile,
                                                 std::shared_ptr<SimVoiceCatalog> catalog,
                                                 std::shared_ptr<SimNotifier> notifier)
    : catalog_(std::move(catalog)), notifier_(std::move(notifier)) {
    auto section = profile.section("assistant");
    enabled_.set(section.boolean("enabled", true));
    dictationEnabled_.set(section.boolean("dictationEnabled", true));
    language_.set(section.optionalText("language"));
    // Without this section no voice is set here. With it, the name and the language are each
    // optional, so a voice may carry only one of them.
    if (section.has("outputVoice")) {
        auto voice = section.section("outputVoice");
        outputVoice_.set(
            services::AssistantVoice{voice.optionalText("name"), voice.optionalText("language")});
    }
    voiceFeedbackMode_.set(
        static_cast<services::KXUseDeviceSpeakerForTTS>(section.integer("voiceFeedbackMode", 1)));
    alwaysPrintResponses_.set(section.boolean("alwaysPrintResponses", false));
    alwaysShowRecognizedSpeech_.set(section.boolean("alwaysShowRecognizedSpeech", false));
    // The choice has a profile section of its own, yet it is registered below among the
    // assistant's fields.
    dataSharingOptInStatus_.set(profile.section("dataSharing").integer("optInStatus", 0));
    compactPhraseDisclosurePresented_.set(
        section.boolean("compactPhraseDisclosurePresented", false));
    // A plain member that is neither registered below nor written again, so it keeps the profile's
    // answer for the life of the object.
    bestSupportedLanguage_ = section.optionalText("bestSupportedLanguage");
    // The synchronize count and the last data-sharing write are not registered, so they stay out
    // of the saved fields.
    lasting_.add("enabled", enabled_)
        .add("dictationEnabled", dictationEnabled_)
        .add("language", language_)
        .add("outputVoice", outputVoice_)
        .add("voiceFeedbackMode", voiceFeedbackMode_)
        .add("alwaysPrintResponses", alwaysPrintResponses_)
        .add("alwaysShowRecognizedSpeech", alwaysShowRecognizedSpeech_)
        .add("dataSharingOptInStatus", dataSharingOptInStatus_)
        .add("compactPhraseDisclosurePresented", compactPhraseDisclosurePresented_);
}

// Only the status becomes a preference; the propagation flag, source and reason are merely kept
// for lastDataSharingWrite(). That record is set before the notifier is called, so whoever reacts
// to the notification finds it in place.
void SimAssistantPreferences::setDataSharingOptInStatus(
    std::int64_t status, bool propagateToHomeAccessories, std::int64_t source,
    const std::string& reason, std::function<void(std::optional<std::string> error)> completion) {
    recordServiceCall("AssistantPreferences", "setDataSharingOptInStatus", status,
                      propagateToHomeAccessories, source, reason);
    lastDataSharingWrite_.set(DataSharingWrite{status, propagateToHomeAccessories, source, reason});
    notifier_->writeLocal(dataSharingOptInStatus_, status,
                          NotificationName::kxPreferencesDidChange);
    // An empty completion is allowed and skipped. The others are posted to the background queue,
    // so callers must not expect them on their own thread; the empty argument means no error, the
    // one result this method reports.
    if (completion) {
        platform::background().post([completion = std::move(completion)] { completion({}); });
    }
}

// A language with at least one voice in the catalogue is returned unchanged. Otherwise the
// profile's language is the answer, and that may be empty: with "en-US" in the profile, asking for
// "fr-FR" gives "fr-FR" if it has voices and "en-US" if it has none.
std::optional<std::string> SimAssistantPreferences::bestSupportedLanguageCode(
    const std::optional<std::string>& forLanguage) const {
    recordServiceCall("AssistantPreferences", "bestSupportedLanguageCode", forLanguage);
    if (forLanguage) {
        return catalog_->voices(*forLanguage).empty() ? bestSupportedLanguage_ : forLanguage;
    }
    return bestSupportedLanguage_;
}

void SimAssistantPreferences::setCompactPhraseDisclosurePresented(bool presented) {
    recordServiceCall("AssistantPreferences", "setCompactPhraseDisclosurePresented", presented);
    notifier_->writeLocal(compactPhraseDisclosurePresented_, presented,
                          NotificationName::kxPreferencesDidChange);
}

void SimAssistantPreferences::setAssistantEnabled(bool enabled) {
    recordServiceCall("AssistantPreferences", "setAssistantEnabled", enabled);
    notifier_->writeLocal(enabled_, enabled, NotificationName::kxPreferencesDidChange);
}

void SimAssistantPreferences::setDictationEnabled(bool enabled) {
    notifier_->writeLocal(dictationEnabled_, enabled, NotificationName::kxPreferencesDidChange);
}

// Writes the language first and the voice second, so the two changes are announced separately and
// in that order.
void SimAssistantPreferences::setLanguageCode(const std::string& languageCode) {
    recordServiceCall("AssistantPreferences", "setLanguageCode", languageCode);
    notifier_->writeLocal(language_, languageCode, NotificationName::kxLanguageCodeDidChange);
    // The output voice follows the language, as on a device: a voice of another language gives
    // way to the new language's first voice.
    auto voice = outputVoice_.get();
    // A voice that already speaks the language is kept, even if it is not the first in the
    // catalogue. A missing voice, or one without a language, fails this test and goes on to be
    // replaced.
    if (voice && voice->languageCode == languageCode) {
        return;
    }
    auto voices = catalog_->voices(languageCode);
    // When the catalogue has no voice for the new language, the former voice stays, so the voice's
    // language can differ from the assistant's.
    if (!voices.empty()) {
        notifier_->writeLocal(outputVoice_, voices.front(),
                              NotificationName::kxOutputVoiceDidChange);
    }
}

// Unlike setLanguageCode, this leaves the output voice as it was.
void SimAssistantPreferences::clearLanguage() {
    notifier_->writeLocal(language_, std::nullopt, NotificationName::kxLanguageCodeDidChange);
}

// The voice is passed on as given, without a look at the catalogue, and the assistant's language
// does not follow it.
void SimAssistantPreferences::setOutputVoice(const services::AssistantVoice& voice) {
    recordServiceCall("AssistantPreferences", "setOutputVoice", voice);
    notifier_->writeLocal(outputVoice_, voice, NotificationName::kxOutputVoiceDidChange);
}

void SimAssistantPreferences::clearOutputVoice() {
    notifier_->writeLocal(outputVoice_, std::nullopt, NotificationName::kxOutputVoiceDidChange);
}

// The outside counterpart of the longer overload: the status changes, but lastDataSharingWrite()
// still tells of the last write made through the service.
void SimAssistantPreferences::setDataSharingOptInStatus(std::int64_t status) {
    notifier_->writeLocal(dataSharingOptInStatus_, status,
                          NotificationName::kxPreferencesDidChange);
}

// Nothing is reloaded or written out; the count only shows how often callers asked.
void SimAssistantPreferences::synchronize() {
    recordServiceCall("AssistantPreferences", "synchronize");
    synchronizeCount_.increment();
}

void SimAssistantPreferences::setVoiceFeedbackMode(services::KXUseDeviceSpeakerForTTS mode) {
    recordServiceCall("AssistantPreferences", "setVoiceFeedbackMode", mode);
    notifier_->writeLocal(voiceFeedbackMode_, mode, NotificationName::kxPreferencesDidChange);
}

void SimAssistantPreferences::setAlwaysPrintResponses(bool value) {
    recordServiceCall("AssistantPreferences", "setAlwaysPrintResponses", value);
    notifier_->writeLocal(alwaysPrintResponses_, value, NotificationName::kxPreferencesDidChange);
}

void SimAssistantPreferences::setAlwaysShowRecognizedSpeech(bool value) {
    recordServiceCall("AssistantPreferences", "setAlwaysShowRecognizedSpeech", value);
    notifier_->writeLocal(alwaysShowRecognizedSpeech_, value,
                          NotificationName::kxPreferencesDidChange);
}

}  // namespace platform::sim
