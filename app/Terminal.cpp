/*
 * Runs the interactive prompt on top of the editline library. The library calls back into plain
 * functions that take no context, so the command names reach the completion code through a static
 * list, which runTerminal fills before the first prompt. Each typed line goes to the session, and
 * the screen text before and after it is compared to decide whether to print it again.
 */
#include "app/Terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <editline/readline.h>

namespace elvo::host {

namespace {

std::vector<std::string>& completionWords() {
    static std::vector<std::string> words;
    return words;
}

// The command names that begin with what is typed, one per call, for the first word only.
char* nextCommandName(const char* text, int state) {
    // Keeps its place between calls: the library passes state 0 for the first match of a new
    // completion and nonzero for the following ones, until null ends the list.
    static std::size_t next = 0;
    if (state == 0) {
        next = 0;
    }
    const auto& words = completionWords();
    auto length = std::strlen(text);
    while (next < words.size()) {
        const auto& word = words[next++];
        if (word.compare(0, length, text) == 0) {
            // The library frees each match, so it must be a heap copy and not a pointer into the
            // list.
            return strdup(word.c_str());
        }
    }
    return nullptr;
}

char** completeCommand(const char* text, int start, int) {
    // Stops the library from falling back to file names when there is no match.
    rl_attempted_completion_over = 1;
    if (start != 0) {
        return nullptr;
    }
    return rl_completion_matches(text, nextCommandName);
}

}  // namespace

int runTerminal(HostSession& session, const std::optional<std::filesystem::path>& historyFile) {
    completionWords() = HostSession::commandNames();
    rl_attempted_completion_function = completeCommand;
    stifle_history(1000);
    if (historyFile) {
        read_history(historyFile->c_str());
    }
    std::cout << session.screen();
    std::cout << "Type a command (help lists them), or press Ctrl-D to leave.\n";
    for (std::size_t number = 1;; ++number) {
        char* typed = readline("elvo> ");
        if (!typed) {
            std::cout << "\n";
            break;
        }
        std::string line(typed);
        std::free(typed);
        // Blank lines stay out of the history but still run and count.
        if (line.find_first_not_of(" \t") != std::string::npos) {
            add_history(line.c_str());
        }
        auto before = session.screen();
        auto outcome = session.executeLine(line, std::cout);
        // What a command changed is on screen at once, as in the settings application.
        if (auto after = session.screen(); after != before) {
            std::cout << after;
        }
        std::cout.flush();
        if (!outcome.error.empty()) {
            std::cerr << "line " << number << ": " << outcome.error << "\n";
        }
        if (outcome.quit) {
            break;
        }
    }
    if (historyFile) {
        write_history(historyFile->c_str());
    }
    return 0;
}

}  // namespace elvo::host
