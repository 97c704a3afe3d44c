/*
 * Splits one line of text into a command name and its arguments in a single left-to-right pass.
 * Each word is gathered plain or quoted, and the first one is offered to the caller's callback,
 * which may say that the rest of the line is to be kept raw from some word on. A syntax error ends
 * the pass at once with a message naming a 1-based column, and no partial command is returned.
 */
#include "app/CommandLine.h"

namespace elvo::host {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

LineParse parseCommandLine(std::string_view line, const RawTail& rawTail) {
    std::vector<std::string> words;
    std::optional<std::size_t> wordsBeforeTail;
    std::size_t i = 0;
    while (i < line.size()) {
        // The command itself counts as a word, hence the + 1: with a count of 2, the tail starts
        // once three words are held. This test comes before those for comments and quotes, so a
        // "#" or a quote in the tail stays as text.
        if (wordsBeforeTail && words.size() == *wordsBeforeTail + 1) {
            auto tail = line.substr(i);
            auto last = tail.find_last_not_of(" \t\r\n");
            auto first = tail.find_first_not_of(" \t\r\n");
            // A tail of blanks alone adds no word, so the argument counts as not given.
            if (first != std::string_view::npos) {
                words.emplace_back(tail.substr(first, last - first + 1));
            }
            break;
        }
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        std::string word;
        if (line[i] == '"') {
            std::size_t start = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    // The index is already past the backslash, so it equals the backslash's
                    // 1-based column: a backslash at index 4 is reported as column 5.
                    if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
                        return {std::nullopt, "column " + std::to_string(i) +
                                                  ": expected \\\" or \\\\ after a backslash"};
                    }
                    c = line[i++];
                }
                word += c;
            }
            if (!closed) {
                return {std::nullopt, "column " + std::to_string(start + 1) +
                                          ": expected a closing \" for the quoted text"};
            }
            if (i < line.size() && !isBlank(line[i])) {
                return {std::nullopt, "column " + std::to_string(i + 1) +
                                          ": expected a blank after the quoted text"};
            }
        } else {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '"') {
                    return {std::nullopt, "column " + std::to_string(i + 1) +
                                              ": expected a quote only at the start of a word"};
                }
                word += line[i++];
            }
        }
        // A quoted empty word is pushed too, so "" is a way to pass an empty argument.
        words.push_back(std::move(word));
        if (words.size() == 1 && rawTail) {
            wordsBeforeTail = rawTail(words.front());
        }
    }
    if (words.empty()) {
        return {};
    }
    CommandLine command{std::move(words.front()), {}};
    command.arguments.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    return {std::move(command), {}};
}

}  // namespace elvo::host
