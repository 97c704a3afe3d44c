/*
 * Builds a label's string: its text when not empty, else file name and line, so "src/Store.cpp" at
 * 40 gives "Store.cpp:40".
 */
#include "platform/dispatch/TaskLabel.h"

namespace platform::dispatch {

std::string TaskLabel::description() const {
    if (!text.empty()) {
        return std::string(text);
    }
    std::string_view path = file ? file : "";
    if (auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    return std::string(path) + ":" + std::to_string(line);
}

}  // namespace platform::dispatch
