/*
 * Turns Markdown into runs of plain text, some of which carry a link destination. parseMarkdown
 * refuses ill-formed UTF-8, then lets the md4c parser call back into a Collector, passed along as
 * the user pointer. The span callbacks keep a stack of open links, the block callbacks note where
 * a line break is due, and the text callback decodes entities and NULs before append adds the
 * piece to the runs. A Collector serves one parse, and its runs are handed out when md_parse
 * returns zero.
 */
#include "platform/ui/Markdown.h"

#include <cstdint>
#include <cstdlib>

#include <md4c.h>
#include <unicode/utf8.h>

namespace platform::ui {

namespace {

// The offset of the first ill-formed UTF-8 sequence (overlong forms and surrogates included),
// or nothing when the text is well formed.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        // U8_NEXT moves offset past what it read, ill-formed or not, so the start is kept for the
        // report. For "a" followed by the byte 0xFF the result is 1.
        const std::int32_t start = offset;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        if (codePoint < 0) {
            return static_cast<std::size_t>(start);
        }
    }
    return std::nullopt;
}

// Zero, surrogates and values above 0x10FFFF become U+FFFD first, because U8_APPEND_UNSAFE encodes
// without checking its input.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    char buffer[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, codePoint);
    out.append(buffer, static_cast<std::size_t>(length));
}

// An entity as the parser hands it over ("&amp;", "&#x41;"): numeric references and the five
// markup entities resolve; any other named entity stays as written.
std::string resolveEntity(std::string_view entity) {
    if (entity.size() > 3 && entity[1] == '#') {
        const bool hex = entity[2] == 'x' || entity[2] == 'X';
        // Cuts off "&#x" or "&#" in front and ";" behind. "&#x41;" has 6 characters, so 2 are
        // taken from index 3, and "41" read in base 16 is 65, the letter "A".
        std::string digits(entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)));
        std::string out;
        appendUtf8(
            out, static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10)));
        return out;
    }
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [name, text] : named) {
        if (entity == name) {
            return std::string(text);
        }
    }
    return std::string(entity);
}

// A link destination with its entities resolved (the parser has already removed the escapes).
std::string attributeText(const MD_ATTRIBUTE& attribute) {
    std::string out;
    // substr_offsets has one entry more than there are pieces, and that last one equals size. It
    // ends the loop and makes reading entry i + 1 valid for the final piece.
    for (unsigned i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
        std::string_view piece(attribute.text + attribute.substr_offsets[i],
                               attribute.substr_offsets[i + 1] - attribute.substr_offsets[i]);
        switch (attribute.substr_types[i]) {
            case MD_TEXT_ENTITY:
                out += resolveEntity(piece);
                break;
            case MD_TEXT_NULLCHAR:
                appendUtf8(out, 0);
                break;
            default:
                out += piece;
        }
    }
    return out;
}

// Collects the parser's text into runs: the text of a link carries its destination; blocks are
// separated by line breaks.
struct Collector {
    AttributedText text;
    std::vector<std::optional<std::string>> links;  // the innermost link last
    bool blockStarted = false;
    bool pendingBreak = false;

    // Extends the last run when its link is equal, so "a &amp; b", which arrives in three pieces,
    // ends as one run. Neighbouring links to the same destination merge as well. An empty piece
    // returns early and leaves a due break waiting.
    void append(std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        if (pendingBreak) {
            // Cleared before the nested call, which would otherwise recurse without end.
            pendingBreak = false;
            append("\n");
        }
        // The conditional yields a temporary optional, a copy of the innermost link, and the const
        // reference keeps it alive to the end of the function.
        const std::optional<std::string>& link = links.empty() ? std::nullopt : links.back();
        if (!text.runs.empty() && text.runs.back().link == link) {
            text.runs.back().text += piece;
        } else {
            text.runs.push_back({std::string(piece), link});
        }
    }

    // The break is noted here and written by append once text follows, so none appears at the
    // start or the end, and blocks opened in a row share one. Two paragraphs "a" and "b" give
    // "a\nb". Returning zero tells the parser to go on.
    static int enterBlock(MD_BLOCKTYPE type, void*, void* self) {
        auto& collector = *static_cast<Collector*>(self);
        if (type != MD_BLOCK_DOC && collector.blockStarted) {
            collector.pendingBreak = true;
        }
        return 0;
    }
    static int leaveBlock(MD_BLOCKTYPE type, void*, void* self) {
        if (type != MD_BLOCK_DOC) {
            static_cast<Collector*>(self)->blockStarted = true;
        }
        return 0;
    }
    // The detail is an MD_SPAN_A_DETAIL for links alone, so the type is checked before the cast.
    // Other spans, such as emphasis, leave no mark: their text joins the run around them.
    static int enterSpan(MD_SPANTYPE type, void* detail, void* self) {
        auto& collector = *static_cast<Collector*>(self);
        if (type == MD_SPAN_A) {
            collector.links.push_back(attributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
        }
        return 0;
    }
    static int leaveSpan(MD_SPANTYPE type, void*, void* self) {
        auto& collector = *static_cast<Collector*>(self);
        if (type == MD_SPAN_A && !collector.links.empty()) {
            collector.links.pop_back();
        }
        return 0;
    }
    static int onText(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size, void* self) {
        auto& collector = *static_cast<Collector*>(self);
        std::string_view piece(data, size);
        switch (type) {
            case MD_TEXT_NULLCHAR: {
                std::string replacement;
                appendUtf8(replacement, 0);
                collector.append(replacement);
                break;
            }
            case MD_TEXT_BR:
            case MD_TEXT_SOFTBR:
                collector.append("\n");
                break;
            case MD_TEXT_ENTITY:
                collector.append(resolveEntity(piece));
                break;
            default:
                collector.appendWithoutNul(piece);
        }
        return 0;
    }

    // Code text may carry the NUL bytes the parser also reports as NULLCHAR: each shows once.
    void appendWithoutNul(std::string_view piece) {
        for (auto nul = piece.find('\0'); nul != std::string_view::npos; nul = piece.find('\0')) {
            append(piece.substr(0, nul));
            piece.remove_prefix(nul + 1);
        }
        append(piece);
    }
};

}  // namespace

std::string AttributedText::plainText() const {
    std::string text;
    for (const auto& run : runs) {
        text += run.text;
    }
    return text;
}

MarkdownResult parseMarkdown(std::string_view markdown) {
    if (auto bad = firstInvalidUtf8(markdown)) {
        return {std::nullopt, "invalid UTF-8 at byte " + std::to_string(*bad)};
    }
    Collector collector;
    MD_PARSER parser{};
    parser.abi_version = 0;
    // CommonMark; markup is shown as text, never interpreted.
    parser.flags = MD_DIALECT_COMMONMARK | MD_FLAG_NOHTML;
    // md4c takes plain C function pointers, so the callbacks are static and find their Collector
    // through the last argument.
    parser.enter_block = &Collector::enterBlock;
    parser.leave_block = &Collector::leaveBlock;
    parser.enter_span = &Collector::enterSpan;
    parser.leave_span = &Collector::leaveSpan;
    parser.text = &Collector::onText;
    // A nonzero result drops whatever was collected up to then, so a caller gets the whole text or
    // an error.
    if (md_parse(markdown.data(), static_cast<MD_SIZE>(markdown.size()), &parser, &collector) !=
        0) {
        return {std::nullopt, "the Markdown parser failed"};
    }
    return {std::move(collector.text), {}};
}

}  // namespace platform::ui
