// Inline Markdown of link texts: any bytes give a result or an error, never a crash, and the
// parsed text keeps no more characters than it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ui/Markdown.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto result = platform::ui::parseMarkdown(input);
    if (result.text) {
        std::size_t length = 0;
        for (const auto& run : result.text->runs) {
            length += run.text.size() + (run.link ? run.link->size() : 0);
        }
        if (length > input.size()) {
            std::abort();
        }
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
