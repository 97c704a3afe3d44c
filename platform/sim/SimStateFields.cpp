/*
 * Turns the registered fields into one JSON section and back. Reading has two phases: each field
 * is first converted into a step that holds its value, and the returned function later runs those
 * steps in the order the fields were added.
 */
#include "platform/sim/SimStateFields.h"

#include "platform/sim/TypedPropertyList.h"

namespace platform::sim {

plist::Value toStateValue(const services::AssistantVoice& voice) {
    return plist::Dictionary{{"name", toStateValue(voice.name)},
                             {"languageCode", toStateValue(voice.languageCode)}};
}

// May fill the name and then fail on the language code, so callers read into a temporary, as
// SimStateFields::add() does.
bool fromStateValue(const plist::Value& stored, services::AssistantVoice& voice) {
    const auto* name = stored.find("name");
    const auto* languageCode = stored.find("languageCode");
    return name && languageCode && fromStateValue(*name, voice.name) &&
           fromStateValue(*languageCode, voice.languageCode);
}

plist::Value toStateValue(const services::FeatureTicketStatus& status) {
    return status.rawValue;
}

bool fromStateValue(const plist::Value& stored, services::FeatureTicketStatus& status) {
    return fromStateValue(stored, status.rawValue);
}

nlohmann::json SimStateFields::saveState() const {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& field : fields_) {
        state[field.key] = typedJson(field.save());
    }
    return state;
}

std::function<void()> SimStateFields::readState(const ProfileSection& section) {
    std::vector<std::function<void()>> steps;
    for (const auto& field : fields_) {
        if (section.has(field.key)) {
            // An empty step means the value was missing or was rejected, so there is nothing to
            // apply.
            if (auto step = field.read(section)) {
                steps.push_back(std::move(step));
            }
        }
    }
    return [steps = std::move(steps)] {
        for (const auto& step : steps) {
            step();
        }
    };
}

void SimStateFields::changed() const {
    // Before the facility has joined a state file, or once that file is gone, a change is simply
    // not saved.
    if (auto stateFile = stateFile_.lock()) {
        stateFile->saveAfterChange();
    }
}

}  // namespace platform::sim
