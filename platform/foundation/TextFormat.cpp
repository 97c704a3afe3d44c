#include "platform/foundation/TextFormat.h"

#include <optional>

namespace platform::foundation {

namespace {

struct Placeholder {
    std::size_t length;
    // 1-based position, or nothing for the next argument in turn.
    std::optional<std::size_t> position;
};

// The placeholder at format[at] (which is '%'), or nothing when the sequence is not one.
std::optional<Placeholder> placeholderAt(std::string_view format, std::size_t at) {
    std::size_t i = at + 1;
    if (i < format.size() && format[i] == '@') {
        return Placeholder{2, std::nullopt};
    }
    std::size_t position = 0;
    std::size_t digits = 0;
    // Nine digits are plenty and cannot overflow.
    while (i < format.size() && digits < 9 && format[i] >= '0' && format[i] <= '9') {
        position = position * 10 + static_cast<std::size_t>(format[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || position == 0 || i + 1 >= format.size() || format[i] != '$' ||
        format[i + 1] != '@') {
        return std::nullopt;
    }
    return Placeholder{i + 2 - at, position};
}

// Walks the format, handing literal runs and placeholders to the two callbacks.
template <class Literal, class Argument>
void scan(std::string_view format, Literal literal, Argument argument) {
    std::size_t next = 0;  // 0-based index of the next sequential argument
    std::size_t i = 0;
    while (i < format.size()) {
        std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            literal(format.substr(i));
            return;
        }
        literal(format.substr(i, percent - i));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            literal("%");
            i = percent + 2;
        } else if (auto placeholder = placeholderAt(format, percent)) {
            argument(placeholder->position ? *placeholder->position - 1 : next++);
            i = percent + placeholder->length;
        } else {
            literal("%");
            i = percent + 1;
        }
    }
}

}  // namespace

std::string formatText(std::string_view format, std::span<const std::string_view> arguments) {
    std::string result;
    result.reserve(format.size());
    scan(
        format, [&](std::string_view text) { result += text; },
        [&](std::size_t index) {
            if (index < arguments.size()) {
                result += arguments[index];
            }
        });
    return result;
}

std::string formatText(std::string_view format, std::initializer_list<std::string_view> arguments) {
    return formatText(format,
                      std::span<const std::string_view>(arguments.begin(), arguments.size()));
}

std::string formatText(std::string_view format, const std::vector<std::string>& arguments) {
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return formatText(format, std::span<const std::string_view>(views));
}

}  // namespace platform::foundation
