#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/PropertyList.h"

namespace platform::sim {

// Collects the first fault found in a device profile (or a state file, which is read the same
// way): which file, which field, what was expected.
class ProfileErrors {
  public:
    explicit ProfileErrors(std::string file, std::string kind = "profile")
        : file_(std::move(file)), kind_(std::move(kind)) {}
    void report(const std::string& field, const std::string& expected);
    bool failed() const { return !message_.empty(); }
    // "profile 'default.json': field 'assistant.enabled': expected a Boolean"
    const std::string& message() const { return message_; }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
    std::string kind_;
    std::string message_;
};

// One object of a device profile. Every read names its field by path; a missing field gives the
// fallback, a field of the wrong type reports an error and gives the fallback, so a loader reads
// everything and then checks the errors once.
class ProfileSection {
  public:
    ProfileSection(const nlohmann::json* node, std::string path,
                   std::shared_ptr<ProfileErrors> errors);

    bool has(std::string_view key) const;
    ProfileSection section(std::string_view key) const;
    bool boolean(std::string_view key, bool fallback) const;
    std::int64_t integer(std::string_view key, std::int64_t fallback) const;
    std::uint64_t unsignedInteger(std::string_view key, std::uint64_t fallback) const;
    double real(std::string_view key, double fallback) const;
    std::string text(std::string_view key, std::string fallback) const;
    std::optional<std::string> optionalText(std::string_view key) const;
    std::vector<std::string> texts(std::string_view key,
                                   std::vector<std::string> fallback = {}) const;
    // An array of objects.
    std::vector<ProfileSection> items(std::string_view key) const;
    // The keys of this object, in the profile's order.
    std::vector<std::string> keys() const;
    // Any JSON value as a property-list value: objects as dictionaries, integers as signed (or
    // unsigned above the signed range), other numbers as reals; null is an error, and so is
    // nesting deeper than maxPropertyListDepth.
    std::optional<plist::Value> propertyList(std::string_view key) const;
    // A property-list value in the typed form of the state file (TypedPropertyList.h).
    std::optional<plist::Value> typedPropertyList(std::string_view key) const;
    // Reports an error on a field of this section (for checks beyond types).
    void reject(std::string_view key, const std::string& expected) const;

    const std::string& path() const { return path_; }

  private:
    const nlohmann::json* child(std::string_view key) const;
    std::string fieldPath(std::string_view key) const;

    const nlohmann::json* node_;
    std::string path_;
    std::shared_ptr<ProfileErrors> errors_;
};

// How deeply JSON from outside may nest. Parsing is iterative, but copying, merging and writing
// JSON recurse, so deeper text is refused as it is parsed.
inline constexpr int maxJsonDepth = 256;

// Parses JSON text; on a fault gives nothing and sets `error` to "not valid JSON (line 3,
// column 7)" or "nested deeper than 256 levels".
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);

// How deeply arrays and dictionaries from outside may nest; deeper input is refused rather than
// risking the stack of every recursive reader of the value.
inline constexpr int maxPropertyListDepth = 64;

// Converts a JSON value to a property-list value; nothing for null or a value inside that is null,
// or for nesting deeper than maxPropertyListDepth.
std::optional<plist::Value> propertyListFromJson(const nlohmann::json& json);

}  // namespace platform::sim
