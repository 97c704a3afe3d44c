#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/PropertyList.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

// The state file's JSON form of a property-list value. Each value is an object with one key that
// names its type, so every type stays apart and reads back exactly:
//   {"bool": true}   {"int": -3}   {"uint": 3}   {"real": 0.25}   {"string": "text"}
//   {"data": "00ff"} (hexadecimal)   {"array": [...]}   {"dict": {"key": {...}}}
// Reals JSON has no number for are written {"real": "nan"}, {"real": "inf"}, {"real": "-inf"}.
nlohmann::json typedJson(const plist::Value& value);

// Reads the typed form; a fault is reported to `errors` under `path` and gives nothing. Nesting
// deeper than maxPropertyListDepth is a fault.
std::optional<plist::Value> propertyListFromTypedJson(const nlohmann::json& json,
                                                      const std::string& path,
                                                      ProfileErrors& errors);

}  // namespace platform::sim
