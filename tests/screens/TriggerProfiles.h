#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace elvo::testing {

using Json = nlohmann::json;

// Device profiles of what can listen for the trigger phrase, to merge over the default one
// (which listens itself, has the compact phrase and says the full phrase).
namespace trigger {

// Patches applied one after another.
inline Json merged(std::initializer_list<Json> patches) {
    Json result = Json::object();
    for (const auto& patch : patches) {
        result.merge_patch(patch);
    }
    return result;
}

// Neither the device's trigger nor its microphone can listen.
inline Json deviceCannotListen() {
    return {{"voiceTrigger", {{"available", false}}},
            {"userDefaults", {{"effectiveMicrophoneInternal", false}}}};
}
inline Json deviceTriggerUnavailable() {
    return {{"voiceTrigger", {{"available", false}}}};
}
inline Json noCompactPhrase() {
    return {{"triggerPhrases", {{"compactPhraseLanguages", Json::array()}}}};
}
// The stored phrase, for the device and for remote displays.
inline Json phrase(int value) {
    return {{"triggerPhrases", {{"preferredPhraseTypes", {{"0", value}, {"3", value}}}}}};
}
inline Json triggerOff() {
    return {{"voiceTrigger", {{"userEnabled", false}}}};
}
inline const std::string headphonesName = "Kai's Earlo %@";
inline Json headphones(bool supportsCompactPhrase) {
    return {{"headphones",
             {{"connected",
               {{"identifier", "headphones-1"},
                {"name", headphonesName},
                {"supportsCompactPhrase", supportsCompactPhrase}}}}}};
}
// 1: every paired trigger device is an Earlo; 2: some other device is paired too.
inline Json paired(int distribution) {
    return {{"headphones", {{"pairedDeviceTypeDistribution", distribution}}}};
}
inline const std::string displayIdentifier = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
inline Json display(bool supportsCompactPhrase) {
    return {{"remoteDisplays",
             {{"connected", Json::array({{{"identifier", displayIdentifier},
                                          {"supportsCompactPhrase", supportsCompactPhrase}}})}}},
            {"voiceTrigger", {{"remoteDisplayTriggerEnabled", true}}}};
}
inline Json displayBefore(bool enrolled) {
    Json patch = {{"voiceTrigger",
                   {{"remoteDisplayEverConnected", true}, {"remoteDisplayTriggerEnabled", true}}}};
    if (!enrolled) {
        patch["voiceTrigger"]["enrolledLanguages"] = Json::array();
    }
    return patch;
}

}  // namespace trigger

}  // namespace elvo::testing
