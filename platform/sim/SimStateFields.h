#pragma once

#include <charconv>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/PropertyList.h"
#include "platform/services/AssistantVoice.h"
#include "platform/services/FeatureTicket.h"
#include "platform/sim/SimStateFile.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// How a value of the device's state is kept in the state file: as a property-list value, written
// in the file's typed form, so every value reads back exactly. fromStateValue() answers false on
// a value of another shape. A type of a facility's own gets a pair of hidden friends.
inline plist::Value toStateValue(bool value) {
    return value;
}
inline bool fromStateValue(const plist::Value& stored, bool& value) {
    auto read = stored.boolean();
    return read && (value = *read, true);
}

plist::Value toStateValue(const services::AssistantVoice& voice);
bool fromStateValue(const plist::Value& stored, services::AssistantVoice& voice);
plist::Value toStateValue(const services::FeatureTicketStatus& status);
bool fromStateValue(const plist::Value& stored, services::FeatureTicketStatus& status);

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T> plist::Value
    toStateValue(T value) {
    return static_cast<std::int64_t>(value);
}
template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T> bool fromStateValue(
                                                            const plist::Value& stored, T& value) {
    auto read = stored.int64();
    if (!read) {
        return false;
    }
    if constexpr (std::integral<T>) {
        if (!std::in_range<T>(*read)) {
            return false;
        }
    }
    value = static_cast<T>(*read);
    return true;
}

inline plist::Value toStateValue(const std::string& value) {
    return value;
}
inline bool fromStateValue(const plist::Value& stored, std::string& value) {
    const auto* read = stored.string();
    return read && (value = *read, true);
}

// A dictionary of the platform's own (a hot key) is kept as it is.
inline plist::Value toStateValue(const plist::Dictionary& value) {
    return value;
}
inline bool fromStateValue(const plist::Value& stored, plist::Dictionary& value) {
    const auto* read = stored.dictionary();
    return read && (value = *read, true);
}

// Nothing is an empty array, a value an array of one.
template <class T>
plist::Value toStateValue(const std::optional<T>& value) {
    plist::Array array;
    if (value) {
        array.push_back(toStateValue(*value));
    }
    return array;
}
template <class T>
bool fromStateValue(const plist::Value& stored, std::optional<T>& value) {
    const auto* array = stored.array();
    if (!array || array->size() > 1) {
        return false;
    }
    if (array->empty()) {
        value.reset();
        return true;
    }
    T read{};
    return fromStateValue(array->front(), read) && (value = std::move(read), true);
}

template <class T>
plist::Value toStateValue(const std::set<T>& values) {
    plist::Array array;
    for (const auto& value : values) {
        array.push_back(toStateValue(value));
    }
    return array;
}
template <class T>
bool fromStateValue(const plist::Value& stored, std::set<T>& values) {
    const auto* array = stored.array();
    if (!array) {
        return false;
    }
    std::set<T> read;
    for (const auto& item : *array) {
        T value{};
        if (!fromStateValue(item, value)) {
            return false;
        }
        read.insert(std::move(value));
    }
    values = std::move(read);
    return true;
}

// A map is a dictionary; integer keys are written in decimal.
template <class K, class V>
plist::Value toStateValue(const std::map<K, V>& values) {
    plist::Dictionary dictionary;
    for (const auto& [key, value] : values) {
        if constexpr (std::same_as<K, std::string>) {
            dictionary.emplace(key, toStateValue(value));
        } else {
            dictionary.emplace(std::to_string(key), toStateValue(value));
        }
    }
    return dictionary;
}
template <class K, class V>
bool fromStateValue(const plist::Value& stored, std::map<K, V>& values) {
    const auto* dictionary = stored.dictionary();
    if (!dictionary) {
        return false;
    }
    std::map<K, V> read;
    for (const auto& [text, item] : *dictionary) {
        K key{};
        if constexpr (std::same_as<K, std::string>) {
            key = text;
        } else {
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
            if (error != std::errc() || end != text.data() + text.size()) {
                return false;
            }
        }
        V value{};
        if (!fromStateValue(item, value)) {
            return false;
        }
        read.emplace(std::move(key), std::move(value));
    }
    values = std::move(read);
    return true;
}

// The lasting values of one simulated facility, kept in one section of the state file,
//   {"<section>": {"<key>": <typed value>, ...}}
// A facility declares each value once, with add(); from then on every set() or modify() of the
// value saves the state file, and the file's section restores it. A key missing from the section
// (a file of an older version) leaves the value as the profile set it. Thread-safe as its values.
class SimStateFields : public SimPersistentFacility {
  public:
    explicit SimStateFields(std::string section) : section_(std::move(section)) {}

    template <class T>
    SimStateFields& add(std::string key, SimValue<T>& value) {
        value.onChange([this] { changed(); });
        fields_.push_back({key, [&value] { return toStateValue(value.get()); },
                           [&value, key](const ProfileSection& section) -> std::function<void()> {
                               auto stored = section.typedPropertyList(key);
                               T read{};
                               if (!stored) {
                                   return {};
                               }
                               if (!fromStateValue(*stored, read)) {
                                   section.reject(key, "a stored value of the right shape");
                                   return {};
                               }
                               return [&value, read = std::move(read)]() mutable {
                                   value.set(std::move(read));
                               };
                           }});
        return *this;
    }

    std::string stateSection() const override { return section_; }
    nlohmann::json saveState() const override;
    std::function<void()> readState(const ProfileSection& section) override;
    void joined(std::weak_ptr<SimStateFile> stateFile) override { stateFile_ = stateFile; }

  private:
    struct Field {
        std::string key;
        std::function<plist::Value()> save;
        std::function<std::function<void()>(const ProfileSection&)> read;
    };

    void changed() const;

    std::string section_;
    std::vector<Field> fields_;
    std::weak_ptr<SimStateFile> stateFile_;
};

}  // namespace platform::sim
