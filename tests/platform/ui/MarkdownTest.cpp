#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

TEST_P(MarkdownLinks, ParsesAsCommonMarkIntoRunsWithTheirLinks) {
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
        Case{"plain *text* loses its markers", {{"plain text loses its markers", {}}}},
        Case{"<b>no markup</b> &amp; &#x41;&#0; &copy;",
             {{"<b>no markup</b> & A\uFFFD &copy;", {}}}},
        Case{"<https://a.example/x>", {{"https://a.example/x", "https://a.example/x"}}},
        Case{"one\n\ntwo [#](link://1)", {{"one\ntwo ", {}}, {"#", "link://1"}}},
        Case{"[**bold** `co]de`](link://1)", {{"bold co]de", "link://1"}}},
        Case{"ünïcödé [✓](u)", {{"ünïcödé ", {}}, {"✓", "u"}}}));

TEST(Markdown, TextThatIsNotUtf8IsAnErrorNotAGuess) {
    for (std::string bad : {std::string("\xC3"), std::string("a\xFF"), std::string("\xED\xA0\x80"),
                            std::string("\xC0\xAF")}) {
        auto result = parseMarkdown(bad);
        EXPECT_FALSE(result.text);
        EXPECT_NE(result.error.find("invalid UTF-8"), std::string::npos);
    }
}

TEST(Markdown, ANulByteShowsOnceAsTheReplacementCharacterInTextAndInCode) {
    EXPECT_EQ(parseMarkdown(std::string("a\0b", 3)).text->plainText(), "a\uFFFDb");
    EXPECT_EQ(parseMarkdown(std::string("\tx\0y", 4)).text->plainText(), "x\uFFFDy\n");
}

// Seconds spent parsing the input, per parse, over `times` parses.
double secondsToParse(const std::string& input, int times = 1) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        auto result = parseMarkdown(input);
        EXPECT_TRUE(result.text) << result.error;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// No input makes the pane wait: each pathological pattern parses well under a second at 80k
// repetitions, and ten times the input costs clearly less than the hundred times of a quadratic
// parse. The 8k input is parsed ten times per measurement and every figure is the best of five,
// so that timer noise and a busy machine do not decide; the slack allows for caches, allocation
// and the sanitizers, under which ten times the input costs up to about sixty times the time.
TEST(Markdown, PathologicalInputsParseInLinearTime) {
    const std::vector<std::string> patterns = {"[",   "]",  "[a](", "*",    "_a", "`",  "<",
                                               "\\[", "![", "[x]",  "*a**", "&#", "> ", "- "};
    for (const auto& pattern : patterns) {
        auto best = [&](std::size_t repetitions, int times) {
            const auto input = repeated(pattern, repetitions);
            double fastest = secondsToParse(input, times);
            for (int run = 0; run < 4; ++run) {
                fastest = std::min(fastest, secondsToParse(input, times));
            }
            return fastest;
        };
        const double small = best(8000, 10);
        const double large = best(80000, 1);
        EXPECT_LT(large, 1.0) << "'" << pattern << "' x 80000";
        EXPECT_LT(large, 100 * std::max(small, 1e-5))
            << "'" << pattern << "': " << small << " s at 8k, " << large << " s at 80k";
    }
}

}  // namespace
