/*
 * Turns property-list values into typed JSON and reads that form back. Writing visits the value's
 * variant and calls typedJson again for each item of an array or dictionary. Reading starts a
 * Reader at depth 0; its read picks a branch by the type key and, for containers, goes through
 * array or dictionary back into read, with a longer path and one more level of depth. The first
 * fault is reported once where it is found, and each level above then returns nothing without
 * adding a report.
 */
#include "platform/sim/TypedPropertyList.h"

#include <cmath>
#include <limits>

namespace platform::sim {

namespace {

const char* const hexDigits = "0123456789abcdef";

// Two digits for each byte, high half first: 0x4F gives "4f". Empty data gives an empty text,
// which fromHex reads back as empty data.
std::string hex(const plist::Data& data) {
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 0xF];
    }
    return text;
}

// Gives 0 to 15, or -1 for a character that is no digit. Both cases are accepted although hex
// writes lower case: 'c' and 'C' both give 12.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// All or nothing: one bad character drops the bytes already decoded.
std::optional<plist::Data> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    plist::Data data;
    data.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // At most 15 * 16 + 15 = 255, so the cast loses nothing; "f0" gives 15 * 16 + 0 = 240.
        data.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return data;
}

// The JSON library writes a number that is not finite as null, which realFrom would refuse, so
// these values become texts before they reach it.
nlohmann::json real(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    return value;
}

// Integers count as numbers here, so 2 reads as 2.0. The three texts must match exactly: "NaN"
// gives nothing.
std::optional<double> realFrom(const nlohmann::json& json) {
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "nan") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "inf") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    return std::nullopt;
}

// Keeps no state between calls but the error sink, which must outlive it; position and nesting
// travel as arguments.
class Reader {
  public:
    explicit Reader(ProfileErrors& errors) : errors_(errors) {}

    std::optional<plist::Value> read(const nlohmann::json& json, const std::string& path,
                                     int depth) {
        // Exactly one entry is what makes the begin() calls below valid and the type unambiguous;
        // {} and an object with two keys are both refused.
        if (!json.is_object() || json.size() != 1) {
            return fail(path,
                        "an object with one type key (bool, int, uint, real, string, data, "
                        "array, dict)");
        }
        const std::string& type = json.begin().key();
        const nlohmann::json& value = json.begin().value();
        // Faults in the value are reported under the type key, such as "root.int"; faults in the
        // wrapping object stay at "root".
        std::string field = path + "." + type;
        if (type == "bool") {
            if (value.is_boolean()) {
                return plist::Value(value.get<bool>());
            }
            return fail(field, "a Boolean");
        }
        if (type == "int") {
            // The library's parser stores integers without a minus sign as unsigned, so 3 arrives
            // that way and needs the upper bound check: 9223372036854775808 is one too large and
            // is refused. Negative integers skip the check, and 3.0 is a floating-point number and
            // fails.
            if (value.is_number_integer() &&
                (!value.is_number_unsigned() ||
                 value.get<std::uint64_t>() <=
                     static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
                return plist::Value(value.get<std::int64_t>());
            }
            return fail(field, "a signed 64-bit integer");
        }
        if (type == "uint") {
            // JSON built in code can hold a non-negative integer as signed, so that is accepted
            // too. A negative one is refused before the conversion could wrap it round to a huge
            // value.
            if (value.is_number_unsigned() ||
                (value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
                return plist::Value(value.get<std::uint64_t>());
            }
            return fail(field, "an unsigned 64-bit integer");
        }
        if (type == "real") {
            if (auto number = realFrom(value)) {
                return plist::Value(*number);
            }
            return fail(field, "a number, \"nan\", \"inf\" or \"-inf\"");
        }
        if (type == "string") {
            if (value.is_string()) {
                return plist::Value(value.get<std::string>());
            }
            return fail(field, "a text");
        }
        if (type == "data") {
            if (value.is_string()) {
                if (auto data = fromHex(value.get_ref<const std::string&>())) {
                    return plist::Value(std::move(*data));
                }
            }
            return fail(field, "a text of hexadecimal digit pairs");
        }
        if (type == "array" || type == "dict") {
            // Checked before going down, which bounds the recursion. Only containers are limited:
            // with a maximum of 2, arrays at depths 0 and 1 pass and one at depth 2 fails, while a
            // plain value at depth 2 is still read.
            if (depth >= maxPropertyListDepth) {
                return fail(field, "at most " + std::to_string(maxPropertyListDepth) +
                                       " levels of nesting");
            }
            return type == "array" ? array(value, field, depth) : dictionary(value, field, depth);
        }
        return fail(path, "one of the type keys bool, int, uint, real, string, data, array, dict");
    }

  private:
    // Items are numbered from 0 in the path, so a fault in the third item of "root.array" is
    // reported under "root.array[2]".
    std::optional<plist::Value> array(const nlohmann::json& json, const std::string& path,
                                      int depth) {
        if (!json.is_array()) {
            return fail(path, "an array");
        }
        plist::Array items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto item = read(json[i], path + "[" + std::to_string(i) + "]", depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        }
        return plist::Value(std::move(items));
    }

    // The keys of the JSON object become part of the path, such as "root.dict.name". The library
    // iterates them in sorted order, so the first faulty key in that order is the one reported.
    std::optional<plist::Value> dictionary(const nlohmann::json& json, const std::string& path,
                                           int depth) {
        if (!json.is_object()) {
            return fail(path, "an object");
        }
        plist::Dictionary entries;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto item = read(it.value(), path + "." + it.key(), depth + 1);
            if (!item) {
                return std::nullopt;
            }
            entries.emplace(it.key(), std::move(*item));
        }
        return plist::Value(std::move(entries));
    }

    // The returned nullopt converts to the optional each caller returns, so reporting and leaving
    // are one statement.
    std::nullopt_t fail(const std::string& path, const std::string& expected) {
        errors_.report(path, expected);
        return std::nullopt;
    }

    ProfileErrors& errors_;
};

}  // namespace

nlohmann::json typedJson(const plist::Value& value) {
    // One overload for each type a value can hold. The doubled braces matter: the library takes a
    // list of pairs that start with a text as an object, so {{"int", 3}} becomes {"int": 3}.
    struct Visitor {
        nlohmann::json operator()(bool v) const { return {{"bool", v}}; }
        nlohmann::json operator()(std::int64_t v) const { return {{"int", v}}; }
        nlohmann::json operator()(std::uint64_t v) const { return {{"uint", v}}; }
        nlohmann::json operator()(double v) const { return {{"real", real(v)}}; }
        nlohmann::json operator()(const std::string& v) const { return {{"string", v}}; }
        nlohmann::json operator()(const plist::Data& v) const { return {{"data", hex(v)}}; }
        nlohmann::json operator()(const plist::Array& v) const {
            // Starting from an explicit array makes an empty one come out as [] and not null,
            // which the reader would refuse. The dictionary below starts from an object for the
            // same reason.
            nlohmann::json items = nlohmann::json::array();
            for (const auto& item : v) {
                items.push_back(typedJson(item));
            }
            return {{"array", std::move(items)}};
        }
        nlohmann::json operator()(const plist::Dictionary& v) const {
            nlohmann::json entries = nlohmann::json::object();
            for (const auto& [key, item] : v) {
                entries[key] = typedJson(item);
            }
            return {{"dict", std::move(entries)}};
        }
    };
    return std::visit(Visitor{}, value.storage());
}

std::optional<plist::Value> propertyListFromTypedJson(const nlohmann::json& json,
                                                      const std::string& path,
                                                      ProfileErrors& errors) {
    return Reader(errors).read(json, path, 0);
}

}  // namespace platform::sim
