#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::plist {

class Value;
using Dictionary = std::map<std::string, Value>;
using Array = std::vector<Value>;
using Data = std::vector<std::uint8_t>;

// One property-list value. Typed reads answer nothing on a wrong type and never throw, so data
// from outside (preferences, profiles, notifications) can be read without trusting its shape.
class Value {
  public:
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, Data,
                                 Array, Dictionary>;

    Value() : storage_(Dictionary{}) {}
    Value(bool v) : storage_(v) {}
    Value(int v) : storage_(std::int64_t{v}) {}
    Value(long v) : storage_(std::int64_t{v}) {}
    Value(long long v) : storage_(std::int64_t{v}) {}
    Value(unsigned v) : storage_(std::uint64_t{v}) {}
    Value(unsigned long v) : storage_(std::uint64_t{v}) {}
    Value(unsigned long long v) : storage_(std::uint64_t{v}) {}
    Value(double v) : storage_(v) {}
    Value(const char* v) : storage_(std::string(v)) {}
    Value(std::string v) : storage_(std::move(v)) {}
    Value(Data v) : storage_(std::move(v)) {}
    Value(Array v) : storage_(std::move(v)) {}
    Value(Dictionary v) : storage_(std::move(v)) {}

    bool isBoolean() const { return std::holds_alternative<bool>(storage_); }
    bool isNumber() const;
    bool isString() const { return std::holds_alternative<std::string>(storage_); }
    bool isData() const { return std::holds_alternative<Data>(storage_); }
    bool isArray() const { return std::holds_alternative<Array>(storage_); }
    bool isDictionary() const { return std::holds_alternative<Dictionary>(storage_); }

    // A Boolean only (a number is not a Boolean).
    std::optional<bool> boolean() const;
    // A signed or unsigned integer that fits the asked type.
    std::optional<std::int64_t> int64() const;
    std::optional<std::uint64_t> uint64() const;
    // Any number.
    std::optional<double> real() const;
    const std::string* string() const { return std::get_if<std::string>(&storage_); }
    const Data* data() const { return std::get_if<Data>(&storage_); }
    const Array* array() const { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&storage_); }

    // The value under `key` when this is a dictionary holding it.
    const Value* find(const std::string& key) const;

    const Storage& storage() const { return storage_; }
    bool operator==(const Value& other) const;

    // A stable, readable text of the value, as the platform prints it in logs:
    // {enabled = 1; value = {parameters = (32, 49, 1048576); type = standard;};}
    std::string description() const;

  private:
    Storage storage_;
};

}  // namespace platform::plist
