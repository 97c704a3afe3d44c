#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Markdown.h"

namespace {

using platform::ui::parseMarkdown;
using platform::ui::TextRun;

struct Case {
    std::string markdown;
    std::vector<TextRun> runs;
};

class MarkdownLinks : public ::testing::TestWithParam<Case> {};

TEST_P(MarkdownLinks, ParsesInlineLinksAndKeepsEverythingElseLiteral) {
    auto result = parseMarkdown(GetParam().markdown);
    ASSERT_TRUE(result.text) << result.error;
    EXPECT_EQ(result.text->runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkdownLinks,
    ::testing::Values(
        Case{"[Privacy](link://1)", {{"Privacy", "link://1"}}},
        Case{"See [About](link://1) now", {{"See ", {}}, {"About", "link://1"}, {" now", {}}}},
        Case{"[a [b] c](x)", {{"a [b] c", "x"}}},
        Case{"[a]b](link://1)", {{"[a]b](link://1)", {}}}},  // a raw title breaks the link
        Case{"[open](dest", {{"[open](dest", {}}}}, Case{"[spaced](a b)", {{"[spaced](a b)", {}}}},
        Case{"[angled](<a b)>)", {{"angled", "a b)"}}},
        Case{"[nested](f(x))", {{"nested", "f(x)"}}},
        Case{"\\[not](a link) and \\* star", {{"[not](a link) and * star", {}}}}, Case{"[](x)", {}},
        Case{"plain *text* stays", {{"plain *text* stays", {}}}},
        Case{"ünïcödé [✓](u)", {{"ünïcödé ", {}}, {"✓", "u"}}}));

TEST(Markdown, TextThatIsNotUtf8IsAnErrorNotAGuess) {
    for (std::string bad : {std::string("\xC3"), std::string("a\xFF"), std::string("\xED\xA0\x80"),
                            std::string("\xC0\xAF")}) {
        auto result = parseMarkdown(bad);
        EXPECT_FALSE(result.text);
        EXPECT_NE(result.error.find("invalid UTF-8"), std::string::npos);
    }
}

}  // namespace
