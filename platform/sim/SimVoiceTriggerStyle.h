#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/services/VoiceTriggerStyle.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

// The voice-trigger style, from the profile's "voiceTriggerStyle":
//   {"texts": {"<key>": "<text for this kind of device>"}}
// A key the table does not hold has no text. Immutable once built.
class SimVoiceTriggerStyle : public services::VoiceTriggerStyle {
  public:
    explicit SimVoiceTriggerStyle(const ProfileSection& profile) {
        auto texts = profile.section("texts");
        for (const auto& key : texts.keys()) {
            if (auto text = texts.optionalText(key)) {
                texts_.emplace(key, *text);
            }
        }
    }

    std::optional<std::string> deviceSpecificString(const std::string& key) const override {
        recordServiceCall("VoiceTriggerStyle", "deviceSpecificString", key);
        auto found = texts_.find(key);
        return found == texts_.end() ? std::nullopt : std::optional(found->second);
    }

  private:
    std::map<std::string, std::string> texts_;
};

}  // namespace platform::sim
