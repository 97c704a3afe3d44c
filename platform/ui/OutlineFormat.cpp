/*
 * Spells values for one-line output: quotedText quotes a text and escapes what would break the
 * line or the quoting, formatReal writes a double independently of the locale.
 */
#include "platform/ui/OutlineFormat.h"

#include <charconv>

namespace platform::ui {

std::string quotedText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

std::string formatReal(double value) {
    char buffer[64];
    // Without a precision to_chars writes the shortest digits that read back as the same double.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, error == std::errc() ? end : buffer);
}

}  // namespace platform::ui
