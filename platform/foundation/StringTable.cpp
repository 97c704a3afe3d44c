/*
 * Turns the text of a string table into a map and answers look-ups from it. Loading reads the
 * file, checks the whole text for well-formed UTF-8 and only then lets a one-pass parser collect
 * the entries. A fault at any of these stages gives a null table and a message, so a half-read
 * table never gets out. The parser's methods share one read position and one error text, and a
 * false result travels up until the parse ends.
 */
#include "platform/foundation/StringTable.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "platform/Platform.h"
#include "platform/foundation/FileIO.h"
#include "platform/foundation/TextFormat.h"

namespace platform::foundation {

namespace {

bool isWellFormedUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT advances i itself, which is why the loop has no step, and makes c negative for
        // an ill-formed sequence, also one cut off by the end of the text.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

void appendUtf8(std::string& out, UChar32 c) {
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    // The macro checks neither room nor code point: the buffer holds the longest encoding, and
    // unicodeEscape() has already turned lone surrogates away.
    U8_APPEND_UNSAFE(buffer, length, c);
    out.append(buffer, static_cast<std::size_t>(length));
}

// Reads one ".strings" text; the first fault stops it.
class Parser {
  public:
    // Only a view is kept, so the text must outlive the parser.
    explicit Parser(std::string_view text) : text_(text) {}

    // Fills the map as it goes: after a false result it still holds the entries before the fault,
    // and parse() drops them.
    bool run(std::map<std::string, std::string, std::less<>>& entries) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        // Skipping also succeeds at the end of the text, so the position test is what ends a good
        // parse. It fails only on an unclosed comment, which the return after the loop tells apart
        // by the error text.
        while (skipSpaceAndComments() && pos_ < text_.size()) {
            // Taken before the key is read, so a repeated key is reported where its entry starts,
            // even if the entry spans several lines.
            std::size_t keyLine = line();
            std::string key, value;
            // The chain stops at the first failing step, which keeps that step's message from
            // being overwritten.
            if (!quoted(key, "a quoted key") || !skipSpaceAndComments() ||
                !expect('=', "the key") || !skipSpaceAndComments() ||
                !quoted(value, "a quoted value") || !skipSpaceAndComments() ||
                !expect(';', "the value")) {
                return false;
            }
            if (!entries.emplace(std::move(key), std::move(value)).second) {
                return fail(keyLine, "the key is given twice");
            }
        }
        return error_.empty();
    }

    const std::string& error() const { return error_; }

  private:
    std::size_t line() const { return lineAt(pos_); }
    std::size_t lineAt(std::size_t pos) const {
        std::size_t line = 1;
        for (std::size_t i = 0; i < pos && i < text_.size(); ++i) {
            line += text_[i] == '\n';
        }
        return line;
    }

    bool fail(std::size_t line, const std::string& message) {
        error_ = "line " + std::to_string(line) + ": " + message;
        return false;
    }

    bool skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(pos_, 2) == "/*") {
                std::size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) {
                    return fail(line(), "the comment is not closed");
                }
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool expect(char c, const char* after) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return fail(line(), std::string("expected '") + c + "' after " + after);
    }

    // Four hexadecimal digits after "\U".
    std::optional<char16_t> codeUnit() {
        if (pos_ + 4 > text_.size()) {
            return std::nullopt;
        }
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            char c = text_[pos_ + i];
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
            // The digits 00E9 take the value through 0, 0 and 14 to 233.
            value = value * 16 + digit;
        }
        // Moves only once all four digits are good, so a failure leaves the position, and the
        // reported line, at the digits.
        pos_ += 4;
        return static_cast<char16_t>(value);
    }

    // Entered with the position just after the U. For \UD83D\UDE00 the first unit is a high
    // surrogate, the second a low one, and together they append U+1F600 as four bytes.
    bool unicodeEscape(std::string& out) {
        auto unit = codeUnit();
        if (!unit) {
            return fail(line(), "expected four hexadecimal digits after \\U");
        }
        // Encoding a lone surrogate would put ill-formed UTF-8 into the result, so it is refused
        // before anything is appended.
        if (U16_IS_TRAIL(*unit)) {
            return fail(line(), "\\U gives a low surrogate without a high one");
        }
        if (!U16_IS_LEAD(*unit)) {
            appendUtf8(out, *unit);
            return true;
        }
        // Stays empty when no second escape follows or its digits are bad, so one test below
        // covers these cases and a unit that is not a low surrogate.
        std::optional<char16_t> trail;
        if (text_.substr(pos_, 2) == "\\U" || text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            trail = codeUnit();
        }
        if (!trail || !U16_IS_TRAIL(*trail)) {
            return fail(line(), "\\U gives a high surrogate without a low one after it");
        }
        appendUtf8(out, U16_GET_SUPPLEMENTARY(*unit, *trail));
        return true;
    }

    bool quoted(std::string& out, const char* what) {
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            return fail(line(), std::string("expected ") + what);
        }
        // Kept so that an unclosed text is reported at its opening quote and not at the end of the
        // file.
        std::size_t start = pos_++;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                // Bytes are copied singly, raw line breaks included. Multi-byte characters survive
                // because none of their bytes can equal a quote or a backslash.
                out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unclosed
            // text.
            if (pos_ >= text_.size()) {
                break;
            }
            char escape = text_[pos_++];
            switch (escape) {
                case '"':
                case '\\':
                case '\'':
                    out += escape;
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'U':
                case 'u':
                    if (!unicodeEscape(out)) {
                        return false;
                    }
                    break;
                default:
                    return fail(line(), std::string("unknown escape \\") + escape);
            }
        }
        return fail(lineAt(start), "the text is not closed");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

StringTable::LoadResult StringTable::parse(std::string_view text, const std::string& name) {
    std::string prefix = "string table '" + name + "': ";
    if (!isWellFormedUtf8(text)) {
        return {nullptr, prefix + "not well-formed UTF-8"};
    }
    std::map<std::string, std::string, std::less<>> entries;
    Parser parser(text);
    if (!parser.run(entries)) {
        return {nullptr, prefix + parser.error()};
    }
    // The constructor is private, out of reach for make_shared, hence the plain new.
    return {std::shared_ptr<StringTable>(new StringTable(name, std::move(entries))), ""};
}

StringTable::LoadResult StringTable::loadFile(const std::filesystem::path& file) {
    FileContents read = readFile(file);
    if (!read.contents) {
        return {nullptr, "string table '" + file.string() + "': cannot be read: " + read.error};
    }
    // Syntax errors name the table by file name alone, while a read failure above gives the whole
    // path.
    return parse(*read.contents, file.filename().string());
}

std::shared_ptr<StringTable> StringTable::localizable() {
    return service<StringTable>();
}

std::optional<std::string> StringTable::find(std::string_view key) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string StringTable::localizedString(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string(key) : it->second;
}

std::string StringTable::localizedFormat(std::string_view key,
                                         std::initializer_list<std::string_view> arguments) const {
    // A missing key serves as its own format: without an entry, "Add %@" filled with "x" gives
    // "Add x".
    return formatText(localizedString(key), arguments);
}

// Asks for the table on each call and returns a copy of the text, so the result does not depend on
// the table's lifetime.
std::string localized(std::string_view key) {
    return StringTable::localizable()->localizedString(key);
}

std::string localizedFormat(std::string_view key,
                            std::initializer_list<std::string_view> arguments) {
    return StringTable::localizable()->localizedFormat(key, arguments);
}

}  // namespace platform::foundation
