#include "app/CommandLine.h"

namespace elvo::host {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

LineParse parseCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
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
        words.push_back(std::move(word));
    }
    if (words.empty()) {
        return {};
    }
    CommandLine command{std::move(words.front()), {}};
    command.arguments.assign(std::make_move_iterator(words.begin() + 1),
                             std::make_move_iterator(words.end()));
    return {std::move(command), {}};
}

std::string quoteWord(std::string_view word) {
    bool plain = !word.empty() && word.front() != '#';
    for (char c : word) {
        if (isBlank(c) || c == '"' || c == '\\') {
            plain = false;
        }
    }
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace elvo::host
