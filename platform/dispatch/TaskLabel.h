#pragma once

#include <string>
#include <string_view>

namespace platform::dispatch {

// What a posted task is called in a test queue's reports: the text the poster gives, else the
// place it was posted from. A label costs two words; queues that report nothing ignore it.
struct TaskLabel {
    // The poster's file and line, filled in at the call.
    TaskLabel(int line = __builtin_LINE(), const char* file = __builtin_FILE())
        : file(file), line(line) {}
    TaskLabel(std::string_view text, int line = __builtin_LINE(),
              const char* file = __builtin_FILE())
        : text(text), file(file), line(line) {}
    TaskLabel(const std::string& text, int line = __builtin_LINE(),
              const char* file = __builtin_FILE())
        : text(text), file(file), line(line) {}
    TaskLabel(const char* text, int line = __builtin_LINE(), const char* file = __builtin_FILE())
        : text(text), file(file), line(line) {}

    // The text, else "File.cpp:12".
    std::string description() const;

    // Valid only during the call that takes the label: a queue that keeps it keeps description().
    std::string_view text;
    const char* file;
    int line;
};

}  // namespace platform::dispatch
