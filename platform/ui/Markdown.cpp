#include "platform/ui/Markdown.h"

#include <cstddef>
#include <cstdint>

namespace platform::ui {

namespace {

bool isValidUtf8(std::string_view text, std::size_t& badOffset) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (byte < 0x80) {
            length = 1;
            codePoint = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            badOffset = i;
            return false;
        }
        if (i + length > text.size()) {
            badOffset = i;
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                badOffset = i;
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            badOffset = i;
            return false;
        }
        i += length;
    }
    return true;
}

bool isAsciiPunctuation(char c) {
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Appends text to the last run when it has the same link, else starts a run.
void append(AttributedText& out, std::string_view text, const std::optional<std::string>& link) {
    if (text.empty()) {
        return;
    }
    if (!out.runs.empty() && out.runs.back().link == link) {
        out.runs.back().text += text;
    } else {
        out.runs.push_back({std::string(text), link});
    }
}

// Resolves the escapes of a piece of literal text.
std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && isAsciiPunctuation(text[i + 1])) {
            out += text[++i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// The index of the bracket that closes the one at `open`, or npos.
std::size_t closingBracket(std::string_view text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '[') {
            ++depth;
        } else if (text[i] == ']' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Reads "(destination)" at `open`; on success sets the destination and the index after ")".
bool readDestination(std::string_view text, std::size_t open, std::string& destination,
                     std::size_t& end) {
    std::size_t i = open + 1;
    if (i < text.size() && text[i] == '<') {
        auto close = text.find('>', i + 1);
        if (close == std::string_view::npos ||
            text.substr(i + 1, close - i - 1).find('\n') != std::string_view::npos) {
            return false;
        }
        if (close + 1 >= text.size() || text[close + 1] != ')') {
            return false;
        }
        destination = unescape(text.substr(i + 1, close - i - 1));
        end = close + 2;
        return true;
    }
    int depth = 0;
    std::size_t start = i;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            ++i;
        } else if (c == ' ' || c == '\n' || c == '\t' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) {
                destination = unescape(text.substr(start, i - start));
                end = i + 1;
                return true;
            }
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string AttributedText::plainText() const {
    std::string text;
    for (const auto& run : runs) {
        text += run.text;
    }
    return text;
}

MarkdownResult parseMarkdown(std::string_view markdown) {
    std::size_t badOffset = 0;
    if (!isValidUtf8(markdown, badOffset)) {
        return {std::nullopt, "invalid UTF-8 at byte " + std::to_string(badOffset)};
    }
    AttributedText out;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < markdown.size()) {
        char c = markdown[i];
        if (c == '\\' && i + 1 < markdown.size() && isAsciiPunctuation(markdown[i + 1])) {
            i += 2;
            continue;
        }
        if (c != '[') {
            ++i;
            continue;
        }
        auto close = closingBracket(markdown, i);
        std::string destination;
        std::size_t end = 0;
        if (close != std::string_view::npos && close + 1 < markdown.size() &&
            markdown[close + 1] == '(' && readDestination(markdown, close + 1, destination, end)) {
            append(out, unescape(markdown.substr(literalStart, i - literalStart)), std::nullopt);
            auto label = unescape(markdown.substr(i + 1, close - i - 1));
            // A link with empty text shows nothing, like any empty run.
            append(out, label, destination);
            i = end;
            literalStart = end;
        } else {
            ++i;
        }
    }
    append(out, unescape(markdown.substr(literalStart)), std::nullopt);
    return {std::move(out), {}};
}

}  // namespace platform::ui
