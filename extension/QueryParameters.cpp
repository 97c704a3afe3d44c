/*
 * Reads a link's parameters by splitting twice with one helper, first into pieces at "&", then
 * each piece at "=".
 */
#include "extension/QueryParameters.h"

#include <vector>

namespace elvo {

namespace {

// Every piece between separators, empty ones included.
std::vector<std::string_view> components(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        auto at = text.find(separator);
        // With no separator left, at is npos and substr takes the whole rest, so even an empty
        // text gives one piece.
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::map<std::string, std::string> queryParameters(std::string_view from) {
    if (auto question = from.find('?'); question != std::string_view::npos) {
        from.remove_prefix(question + 1);
    }
    std::map<std::string, std::string> parameters;
    for (auto piece : components(from, '&')) {
        if (piece.empty()) {
            continue;
        }
        auto parts = components(piece, '=');
        // From "k?a=1&b&c=2=3&a=4" only a=4 remains: b has one part, c three. "a=" has two parts
        // and keeps an empty value.
        if (parts.size() == 2) {
            parameters.insert_or_assign(std::string(parts[0]), std::string(parts[1]));
        }
    }
    return parameters;
}

}  // namespace elvo
