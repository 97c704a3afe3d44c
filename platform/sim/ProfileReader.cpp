/*
 * Reads typed fields out of parsed JSON and turns JSON into property-list values. A section pairs
 * a borrowed node with its dotted path; sections taken from it share its error collector. An
 * absent field quietly yields the fallback or an empty result, while one of the wrong type is also
 * reported, so reading carries on after a mistake and the collector holds the outcome. Parsing
 * text and converting to property lists each enforce their own depth limit.
 */
#include "platform/sim/ProfileReader.h"

#include <algorithm>

#include "platform/sim/TypedPropertyList.h"

namespace platform::sim {

// The first report wins: the built message is never empty, so later ones leave it unchanged.
void ProfileErrors::report(const std::string& field, const std::string& expected) {
    if (message_.empty()) {
        message_ = kind_ + " '" + file_ + "': field '" + field + "': expected " + expected;
    }
}

// The node is not owned, so the JSON document must outlive the section. A null node stands for an
// absent section, in which every field counts as absent.
ProfileSection::ProfileSection(const nlohmann::json* node, std::string path,
                               std::shared_ptr<ProfileErrors> errors)
    : node_(node), path_(std::move(path)), errors_(std::move(errors)) {}

// The root's path is empty and adds no leading dot: "a" at the root, then "a.b" one section down.
std::string ProfileSection::fieldPath(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Null means the key is absent or this section has no object. An explicit JSON null is still a
// present node, so the typed readers reject it instead of treating it as missing.
const nlohmann::json* ProfileSection::child(std::string_view key) const {
    if (!node_ || !node_->is_object()) {
        return nullptr;
    }
    auto it = node_->find(std::string(key));
    return it == node_->end() ? nullptr : &*it;
}

bool ProfileSection::has(std::string_view key) const {
    return child(key) != nullptr;
}

void ProfileSection::reject(std::string_view key, const std::string& expected) const {
    errors_->report(fieldPath(key), expected);
}

// After a wrong type the section is returned empty but keeps its path; reads inside it then give
// fallbacks without further reports.
ProfileSection ProfileSection::section(std::string_view key) const {
    const nlohmann::json* node = child(key);
    if (node && !node->is_object()) {
        reject(key, "an object");
        node = nullptr;
    }
    return ProfileSection(node, fieldPath(key), errors_);
}

bool ProfileSection::boolean(std::string_view key, bool fallback) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return fallback;
    }
    if (!node->is_boolean()) {
        reject(key, "a Boolean");
        return fallback;
    }
    return node->get<bool>();
}

std::int64_t ProfileSection::integer(std::string_view key, std::int64_t fallback) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return fallback;
    }
    // The library's integer test also accepts unsigned values, so those above INT64_MAX are
    // refused here before the conversion could wrap them negative: 9223372036854775808 is
    // rejected. So is 3.0, which is stored as a float.
    if (node->is_number_integer() &&
        (!node->is_number_unsigned() ||
         node->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))) {
        return node->get<std::int64_t>();
    }
    reject(key, "an integer");
    return fallback;
}

std::uint64_t ProfileSection::unsignedInteger(std::string_view key, std::uint64_t fallback) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return fallback;
    }
    // Parsed non-negative integers are stored as unsigned; the second test admits a signed node
    // holding such a value, and refuses -1.
    if (node->is_number_unsigned() ||
        (node->is_number_integer() && node->get<std::int64_t>() >= 0)) {
        return node->get<std::uint64_t>();
    }
    reject(key, "a non-negative integer");
    return fallback;
}

double ProfileSection::real(std::string_view key, double fallback) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return fallback;
    }
    if (!node->is_number()) {
        reject(key, "a number");
        return fallback;
    }
    return node->get<double>();
}

std::string ProfileSection::text(std::string_view key, std::string fallback) const {
    // A wrong type is reported by optionalText and then replaced by the fallback like a missing
    // field.
    return optionalText(key).value_or(std::move(fallback));
}

std::optional<std::string> ProfileSection::optionalText(std::string_view key) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return std::nullopt;
    }
    if (!node->is_string()) {
        reject(key, "a text");
        return std::nullopt;
    }
    return node->get<std::string>();
}

std::vector<std::string> ProfileSection::texts(std::string_view key,
                                               std::vector<std::string> fallback) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return fallback;
    }
    if (!node->is_array()) {
        reject(key, "an array of texts");
        return fallback;
    }
    std::vector<std::string> result;
    for (const auto& item : *node) {
        if (!item.is_string()) {
            // One wrong element discards the whole list, so a caller gets no partial result.
            reject(key, "an array of texts");
            return fallback;
        }
        result.push_back(item.get<std::string>());
    }
    return result;
}

std::vector<ProfileSection> ProfileSection::items(std::string_view key) const {
    const nlohmann::json* node = child(key);
    std::vector<ProfileSection> result;
    if (!node) {
        return result;
    }
    if (!node->is_array()) {
        reject(key, "an array of objects");
        return result;
    }
    for (std::size_t i = 0; i < node->size(); ++i) {
        const auto& item = (*node)[i];
        std::string path = fieldPath(key) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            // Reported directly because the path already includes the key, as in "apps[2]". The
            // bad item is skipped, so positions in the result can differ from those in the
            // document, but paths keep the document's index.
            errors_->report(path, "an object");
            continue;
        }
        result.emplace_back(&item, path, errors_);
    }
    return result;
}

std::vector<std::string> ProfileSection::keys() const {
    std::vector<std::string> result;
    if (node_ && node_->is_object()) {
        for (auto it = node_->begin(); it != node_->end(); ++it) {
            result.push_back(it.key());
        }
    }
    return result;
}

std::optional<plist::Value> ProfileSection::propertyList(std::string_view key) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return std::nullopt;
    }
    auto value = propertyListFromJson(*node);
    if (!value) {
        reject(key, "a property-list value (no null, at most " +
                        std::to_string(maxPropertyListDepth) + " levels deep)");
    }
    return value;
}

std::optional<plist::Value> ProfileSection::typedPropertyList(std::string_view key) const {
    const nlohmann::json* node = child(key);
    if (!node) {
        return std::nullopt;
    }
    // The converter receives the path and the collector, so nothing is rejected here.
    return propertyListFromTypedJson(*node, fieldPath(key), *errors_);
}

std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error) {
    bool tooDeep = false;
    // Once the limit is passed, the flag makes the callback discard everything that follows.
    // Parsing still runs to the end, so a later syntax error is reported in place of the depth.
    auto limitDepth = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > maxJsonDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    try {
        auto json = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
        // Discarding does not throw, so without this test a truncated document would be returned
        // as valid.
        if (!tooDeep) {
            return json;
        }
        error = "nested deeper than " + std::to_string(maxJsonDepth) + " levels";
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = "not valid JSON (line " + std::to_string(line) + ", column " +
                std::to_string(column) + ")";
    } catch (const nlohmann::json::exception&) {
        error = "not valid JSON";
    }
    return std::nullopt;
}

namespace {

// The depth is the number of containers around this value. One unconvertible value anywhere fails
// the whole conversion.
std::optional<plist::Value> convert(const nlohmann::json& json, int depth) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return plist::Value(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return plist::Value(json.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            auto v = json.get<std::uint64_t>();
            // Values that fit become signed, so a number converts alike whichever way JSON stored
            // it; only larger ones stay unsigned.
            if (v <= static_cast<std::uint64_t>(INT64_MAX)) {
                return plist::Value(static_cast<std::int64_t>(v));
            }
            return plist::Value(v);
        }
        case nlohmann::json::value_t::number_float:
            return plist::Value(json.get<double>());
        case nlohmann::json::value_t::string:
            return plist::Value(json.get<std::string>());
        case nlohmann::json::value_t::array: {
            // With a limit of 2, [[1]] passes, as its arrays are at depths 0 and 1, and [[[1]]]
            // fails at depth 2. This also bounds the recursion.
            if (depth >= maxPropertyListDepth) {
                return std::nullopt;
            }
            plist::Array array;
            for (const auto& item : json) {
                auto value = convert(item, depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                array.push_back(std::move(*value));
            }
            return plist::Value(std::move(array));
        }
        case nlohmann::json::value_t::object: {
            if (depth >= maxPropertyListDepth) {
                return std::nullopt;
            }
            plist::Dictionary dict;
            for (auto it = json.begin(); it != json.end(); ++it) {
                auto value = convert(it.value(), depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                dict.emplace(it.key(), std::move(*value));
            }
            return plist::Value(std::move(dict));
        }
        // JSON null ends here, having no property-list counterpart.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<plist::Value> propertyListFromJson(const nlohmann::json& json) {
    return convert(json, 0);
}

}  // namespace platform::sim
