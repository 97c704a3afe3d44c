/*
 * Builds the voice table once from the profile, then answers lookups and edits on it under one
 * mutex. The two list queries share a filtering loop and differ only in what they compare: the
 * assistant languages that offer a voice, or the voice's own language. Lookups hand out copies, so
 * a caller's result doesn't change when the table is edited later. Edits find their entry by the
 * voice's identity and take effect for the next lookup.
 */
#include "platform/sim/SimVoiceCatalog.h"

#include <algorithm>

namespace platform::sim {

namespace {

// An unknown type is reported through the section and yields no asset type, the same value an
// entry without "asset" has.
std::optional<SimVoiceCatalog::AssetType> readAssetType(const ProfileSection& asset) {
    auto type = asset.text("type", "neural");
    if (type == "neural") {
        return SimVoiceCatalog::AssetType::neuralVoice;
    }
    if (type == "compact") {
        return SimVoiceCatalog::AssetType::compactVoice;
    }
    asset.reject("type", "\"neural\" or \"compact\"");
    return std::nullopt;
}

}  // namespace

SimVoiceCatalog::SimVoiceCatalog(const ProfileSection& profile) {
    for (const auto& item : profile.items("voices")) {
        Entry entry;
        entry.voice.name = item.optionalText("name");
        entry.voice.languageCode = item.optionalText("language");
        entry.gender = item.text("gender", "");
        // An explicit list replaces the default, so it must name the voice's own language if that
        // is still wanted. Without one, "en-US" gives {"en-US"}, and a voice with no language
        // gives an empty list: the count is then 0, and value_or("") only supplies an argument
        // that is never copied in.
        entry.assistantLanguages =
            item.has("assistantLanguages")
                ? item.texts("assistantLanguages")
                : std::vector<std::string>(entry.voice.languageCode ? 1 : 0,
                                           entry.voice.languageCode.value_or(""));
        entry.displayName = item.optionalText("displayName");
        if (item.has("asset")) {
            auto asset = item.section("asset");
            entry.assetType = readAssetType(asset);
            entry.installed = asset.boolean("installed", false);
            entry.units = asset.integer("units", 100);
            if (entry.units <= 0) {
                asset.reject("units", "a positive integer");
            }
        }
        entries_.push_back(std::move(entry));
    }
}

// The predicate runs while the mutex is held, and std::mutex is not recursive, so it must not call
// back into the catalogue's locking methods. Matches keep the table's order.
template <class Keep>
std::vector<services::AssistantVoice> SimVoiceCatalog::voicesWhere(Keep keep) const {
    std::lock_guard lock(mutex_);
    std::vector<services::AssistantVoice> result;
    for (const auto& entry : entries_) {
        if (keep(entry)) {
            result.push_back(entry.voice);
        }
    }
    return result;
}

std::vector<services::AssistantVoice> SimVoiceCatalog::voices(const std::string& language) const {
    return voicesWhere([&](const Entry& entry) {
        return std::find(entry.assistantLanguages.begin(), entry.assistantLanguages.end(),
                         language) != entry.assistantLanguages.end();
    });
}

std::vector<services::AssistantVoice> SimVoiceCatalog::voicesSpeaking(
    const std::string& language) const {
    // An absent language compares unequal to any string, so a voice without one is never returned
    // here.
    return voicesWhere([&](const Entry& entry) { return entry.voice.languageCode == language; });
}

std::optional<SimVoiceCatalog::Entry> SimVoiceCatalog::entry(const std::string& name,
                                                             const std::string& language) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
        if (entry.voice.name == name && entry.voice.languageCode == language) {
            return entry;
        }
    }
    return std::nullopt;
}

void SimVoiceCatalog::setInstalled(const std::string& name, const std::string& language,
                                   bool installed) {
    std::lock_guard lock(mutex_);
    // The loop doesn't stop at the first match, because the constructor keeps duplicates from the
    // profile; all of them change together. With no match nothing happens.
    for (auto& entry : entries_) {
        if (entry.voice.name == name && entry.voice.languageCode == language) {
            entry.installed = installed;
        }
    }
}

void SimVoiceCatalog::add(Entry entry) {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.voice == entry.voice; });
    // A replaced entry keeps its place in the list order but loses all its old fields, including
    // the installed flag; a new one goes to the end.
    if (same != entries_.end()) {
        *same = std::move(entry);
    } else {
        entries_.push_back(std::move(entry));
    }
}

}  // namespace platform::sim
