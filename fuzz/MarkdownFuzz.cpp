// Inline Markdown of link texts: any bytes give a result or an error, never a crash; a result is
// well-formed runs of valid UTF-8, no longer than what the input's tabs and NUL bytes expand to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <unicode/utf8.h>

#include "platform/ui/Markdown.h"

namespace {

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        if (codePoint < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto result = platform::ui::parseMarkdown(input);
    if (!result.text) {
        if (result.error.empty()) {
            std::abort();
        }
        return 0;
    }
    const auto& runs = result.text->runs;
    std::size_t length = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // No empty run, and neighbours differ in their link (else they would be one run).
        if (runs[i].text.empty() || (i > 0 && runs[i - 1].link == runs[i].link) ||
            !isValidUtf8(runs[i].text) || (runs[i].link && !isValidUtf8(*runs[i].link))) {
            std::abort();
        }
        length += runs[i].text.size();
    }
    // A tab in code becomes up to four spaces and a NUL byte U+FFFD (three bytes); a code block
    // ends with a line break. Nothing else makes the text longer.
    if (length > 4 * input.size() + 1) {
        std::abort();
    }
    return 0;
}
