/*
 * Reads a variant-held value as the type the caller asks for, and prints it as text. The integer
 * reads convert between signed and unsigned where the number fits, and the floating read takes
 * both; a Boolean stays apart from the numbers. Printing sends one visitor through the value and
 * recurses into arrays and dictionaries, with all levels writing to the same stream.
 */
#include "platform/foundation/PropertyList.h"

#include <cctype>
#include <limits>
#include <sstream>

namespace platform::plist {

bool Value::isNumber() const {
    return std::holds_alternative<std::int64_t>(storage_) ||
           std::holds_alternative<std::uint64_t>(storage_) ||
           std::holds_alternative<double>(storage_);
}

std::optional<bool> Value::boolean() const {
    if (auto v = std::get_if<bool>(&storage_)) {
        return *v;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Value::int64() const {
    if (auto v = std::get_if<std::int64_t>(&storage_)) {
        return *v;
    }
    // An unsigned 9223372036854775807 still passes; one more gives nothing instead of wrapping to
    // a negative number. A stored double gives nothing, even 2.0.
    if (auto v = std::get_if<std::uint64_t>(&storage_)) {
        if (*v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(*v);
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Value::uint64() const {
    if (auto v = std::get_if<std::uint64_t>(&storage_)) {
        return *v;
    }
    if (auto v = std::get_if<std::int64_t>(&storage_)) {
        if (*v >= 0) {
            return static_cast<std::uint64_t>(*v);
        }
    }
    return std::nullopt;
}

std::optional<double> Value::real() const {
    if (auto v = std::get_if<double>(&storage_)) {
        return *v;
    }
    // Integers beyond 2^53 can lose their lowest digits here: 9007199254740993 reads as
    // 9007199254740992.
    if (auto v = std::get_if<std::int64_t>(&storage_)) {
        return static_cast<double>(*v);
    }
    if (auto v = std::get_if<std::uint64_t>(&storage_)) {
        return static_cast<double>(*v);
    }
    return std::nullopt;
}

// The pointer leads into this value's own map, so it must not be used after the value is destroyed
// or assigned anew.
const Value* Value::find(const std::string& key) const {
    if (auto dict = dictionary()) {
        auto it = dict->find(key);
        if (it != dict->end()) {
            return &it->second;
        }
    }
    return nullptr;
}

// The stored alternative counts as well as the content: a signed 1, an unsigned 1 and 1.0 are all
// unequal.
bool Value::operator==(const Value& other) const {
    return storage_ == other.storage_;
}

namespace {

bool isPlainWord(const std::string& text) {
    // Empty text is not plain, so it prints as a pair of quotes and stays visible.
    if (text.empty()) {
        return false;
    }
    // Unsigned, because isalnum() is undefined for the negative values a plain char may hold.
    for (unsigned char c : text) {
        if (!(std::isalnum(c) || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

void describe(const Value& value, std::ostringstream& out);

void describeText(const std::string& text, std::ostringstream& out) {
    if (isPlainWord(text)) {
        out << text;
        return;
    }
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\';
        }
        out << c;
    }
    out << '"';
}

void describe(const Value& value, std::ostringstream& out) {
    struct Visitor {
        std::ostringstream& out;
        void operator()(bool v) { out << (v ? 1 : 0); }
        void operator()(std::int64_t v) { out << v; }
        void operator()(std::uint64_t v) { out << v; }
        void operator()(double v) {
            // A separate stream keeps the precision setting away from the shared one. With 15
            // digits 0.1 prints as 0.1, and 2.0 prints as 2.
            std::ostringstream number;
            number.precision(15);
            number << v;
            out << number.str();
        }
        void operator()(const std::string& v) { describeText(v, out); }
        void operator()(const Data& v) {
            static const char* digits = "0123456789abcdef";
            out << '<';
            for (std::size_t i = 0; i < v.size(); ++i) {
                // Groups of four bytes: the bytes 1 to 5 print as <01020304 05>.
                if (i > 0 && i % 4 == 0) {
                    out << ' ';
                }
                out << digits[v[i] >> 4] << digits[v[i] & 0xF];
            }
            out << '>';
        }
        void operator()(const Array& v) {
            out << '(';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i > 0) {
                    out << ", ";
                }
                describe(v[i], out);
            }
            out << ')';
        }
        void operator()(const Dictionary& v) {
            out << '{';
            bool first = true;
            // The map iterates in key order, so equal dictionaries print alike, whatever the order
            // of insertion.
            for (const auto& [key, item] : v) {
                if (!first) {
                    out << ' ';
                }
                first = false;
                describeText(key, out);
                out << " = ";
                describe(item, out);
                out << ';';
            }
            out << '}';
        }
    };
    std::visit(Visitor{out}, value.storage());
}

}  // namespace

std::string Value::description() const {
    std::ostringstream out;
    describe(*this, out);
    return out.str();
}

}  // namespace platform::plist
