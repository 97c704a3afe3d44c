#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// Text made of runs; a run with a link destination is an inline link that a person can follow.
struct TextRun {
    std::string text;
    std::optional<std::string> link;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct AttributedText {
    std::vector<TextRun> runs;

    std::string plainText() const;
    friend bool operator==(const AttributedText&, const AttributedText&) = default;
};

struct MarkdownResult {
    std::optional<AttributedText> text;
    std::string error;  // set when text is absent
};

// Parses the inline Markdown the pane shows: links "[text](destination)" (the text may hold
// balanced brackets; the destination may be written <...> to hold spaces and parentheses) and
// backslash escapes of ASCII punctuation. Anything else, including a bracket that opens no link,
// is literal text. The parse is strict about its input: text that is not valid UTF-8 is an
// error, never guessed at.
MarkdownResult parseMarkdown(std::string_view markdown);

}  // namespace platform::ui
