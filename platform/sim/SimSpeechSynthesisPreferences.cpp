/*
 * Keeps the set of languages the assistant has been used in, filled from the profile and then
 * registered as lasting state.
 */
#include "platform/sim/SimSpeechSynthesisPreferences.h"

#include "platform/sim/ServiceJournal.h"
namespace platform::sim {

SimSpeechSynthesisPreferences::SimSpeechSynthesisPreferences(const ProfileSection& profile) {
    auto languages = profile.section("speechSynthesis").texts("languagesUsed");
    languagesUsed_.set({languages.begin(), languages.end()});
    // Registered after the profile's values are in, so filling them does not count as a change to
    // save.
    lasting_.add("languagesUsed", languagesUsed_);
}

bool SimSpeechSynthesisPreferences::firstTimeAssistantLanguage(
    const std::string& languageCode) const {
    recordServiceCall("SpeechSynthesisPreferences", "firstTimeAssistantLanguage", languageCode);
    // With only "en-US" in the set, "en-US" gives false and "fr-FR" gives true.
    return languagesUsed_.read(
        [&](const std::set<std::string>& used) { return !used.contains(languageCode); });
}

void SimSpeechSynthesisPreferences::markLanguageUsed(const std::string& languageCode) {
    languagesUsed_.modify([&](std::set<std::string>& used) { used.insert(languageCode); });
}

}  // namespace platform::sim
