#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AssistantVoice.h"
#include "platform/services/VoiceAssets.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The voices the device knows, from the profile's "voices":
//   [{"name": "Aaron", "language": "en-US", "gender": "male",
//     "asset": {"type": "neural", "installed": true, "units": 120}}, ...]
// A voice without "asset" has no speech-synthesis asset. Optional "assistantLanguages" lists the
// assistant languages whose voice lists offer it (by default its own language), so that one
// assistant language can offer voices of several regional varieties; optional "displayName" is
// the text the localisation service shows for it (by default its name). The voice list, the
// localisation service and the voice assets all read this one table. Thread-safe.
class SimVoiceCatalog {
  public:
    using AssetType = services::VoiceAssetType;

    struct Entry {
        services::AssistantVoice voice;
        std::string gender;
        std::vector<std::string> assistantLanguages;
        std::optional<std::string> displayName;
        std::optional<AssetType> assetType;
        bool installed = false;
        std::int64_t units = 100;  // size of the download, in progress units
    };

    explicit SimVoiceCatalog(const ProfileSection& profile);

    // The voices the assistant language offers.
    std::vector<services::AssistantVoice> voices(const std::string& language) const;
    // The voices that speak the language.
    std::vector<services::AssistantVoice> voicesSpeaking(const std::string& language) const;
    std::optional<Entry> entry(const std::string& name, const std::string& language) const;
    void setInstalled(const std::string& name, const std::string& language, bool installed);
    // Adds a voice or replaces the one with the same name and language.
    void add(Entry entry);

  private:
    template <class Keep>
    std::vector<services::AssistantVoice> voicesWhere(Keep keep) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace platform::sim
