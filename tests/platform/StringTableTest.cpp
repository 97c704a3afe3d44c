/*
 * Checks the parser for .strings tables, the lookup and formatting on top of it, and the table the
 * pane ships with. Parsing gives either a table or an error that names the table and, where it
 * can, the line. A missing key is answered with the key itself, so a gap shows as a name and not
 * as an empty text. The free functions localized and localizedFormat use the platform's table,
 * which is why their test sets up a TestPlatform first.
 */
#include "platform/foundation/StringTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/sim/SimDevice.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::foundation::StringTable;

// Records a parse error as a test failure but still returns, so the table may be null; a caller
// that goes on to use it can check for that.
std::shared_ptr<StringTable> table(const std::string& text) {
    auto result = StringTable::parse(text, "Test.strings");
    EXPECT_EQ(result.error, "");
    return result.table;
}

TEST(StringTable, ReadsEntriesCommentsAndEscapes) {
    // The first three bytes are a UTF-8 byte order mark, which must be skipped. \UD83D\UDE00 is a
    // surrogate pair for one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    auto strings = table(
        "\xEF\xBB\xBF/* A block comment\n   over two lines */\n"
        "\"PLAIN\" = \"Elvo\";\n"
        "// a line comment\n"
        "\"ESCAPES\"=\"say \\\"hi\\\" \\\\ it's\\n\\tdone\\'\";\n"
        "\"UNICODE\" = \"\\U00E9\\u2026 \\UD83D\\UDE00\";  /* trailing */\n"
        "\"MULTI\" = \"two\nlines\";\n"
        "\"EMPTY\" = \"\";");
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->localizedString("PLAIN"), "Elvo");
    EXPECT_EQ(strings->localizedString("ESCAPES"), "say \"hi\" \\ it's\n\tdone'");
    EXPECT_EQ(strings->localizedString("UNICODE"), "\u00E9\u2026 \U0001F600");
    EXPECT_EQ(strings->localizedString("MULTI"), "two\nlines");
    // find tells an empty text from a missing key: here it gives "", while for an unknown key it
    // gives nothing.
    EXPECT_EQ(strings->find("EMPTY"), "");
    EXPECT_EQ(strings->entries().size(), 5u);
}

TEST(StringTable, AMissingKeyYieldsTheKey) {
    auto strings = table("\"KNOWN\" = \"Known\";");
    EXPECT_EQ(strings->localizedString("UNKNOWN_KEY"), "UNKNOWN_KEY");
    EXPECT_FALSE(strings->find("UNKNOWN_KEY"));
    EXPECT_EQ(strings->localizedString("known"), "known") << "keys are case-sensitive";
}

TEST(StringTable, FormatsALocalisedTextWithTexts) {
    auto strings = table("\"ORDER\" = \"%2$@, then %1$@ (%%)\";");
    // The second text goes in first and contains "%@" itself. It must come out as written, so
    // inserted texts are not searched for placeholders again.
    EXPECT_EQ(strings->localizedFormat("ORDER", {"first", "%@ second"}),
              "%@ second, then first (%)");
    EXPECT_EQ(strings->localizedFormat("MISSING %@", {"x"}), "MISSING x")
        << "a missing key is its own format";
}

struct MalformedCase {
    const char* text;
    const char* error;
};

class MalformedStringTable : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedStringTable, NamesTheTableAndTheLine) {
    auto result = StringTable::parse(GetParam().text, "Test.strings");
    EXPECT_FALSE(result.table);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStringTable,
    ::testing::Values(
        MalformedCase{"\"A\" = \"a\";\n\"B\" \"b\";",
                      "string table 'Test.strings': line 2: expected '=' after the key"},
        MalformedCase{"\"A\" = \"a\"\n\"B\" = \"b\";",
                      "string table 'Test.strings': line 2: expected ';' after the value"},
        MalformedCase{"KEY = \"a\";", "string table 'Test.strings': line 1: expected a quoted key"},
        MalformedCase{"\"A\" = a;", "string table 'Test.strings': line 1: expected a quoted value"},
        MalformedCase{"\n\"A\" = \"open\n;\n",
                      "string table 'Test.strings': line 2: the text is not closed"},
        MalformedCase{"\"A\" = \"a\"; /* never closed",
                      "string table 'Test.strings': line 1: the comment is not closed"},
        MalformedCase{"\"A\" = \"\\q\";",
                      "string table 'Test.strings': line 1: unknown escape \\q"},
        MalformedCase{
            "\"A\" = \"\\U12\";",
            "string table 'Test.strings': line 1: expected four hexadecimal digits after \\U"},
        MalformedCase{
            "\"A\" = \"\\UD83D!\";",
            "string table 'Test.strings': line 1: \\U gives a high surrogate without a low "
            "one after it"},
        MalformedCase{
            "\"A\" = \"\\UDE00\";",
            "string table 'Test.strings': line 1: \\U gives a low surrogate without a high one"},
        MalformedCase{"\"A\" = \"\xC3\x28\";",
                      "string table 'Test.strings': not well-formed UTF-8"},
        MalformedCase{"\"A\" = \"a\";\n\n\"A\" = \"b\";",
                      "string table 'Test.strings': line 3: the key is given twice"}));

TEST(StringTable, AMissingFileIsAnErrorNamingIt) {
    auto result = StringTable::loadFile("/nonexistent/Localizable.strings");
    EXPECT_FALSE(result.table);
    EXPECT_EQ(result.error,
              "string table '/nonexistent/Localizable.strings': cannot be read: No such file or "
              "directory");
}

TEST(StringTable, ThePaneTableIsReachableThroughThePlatform) {
    elvo::testing::TestPlatform test;
    EXPECT_EQ(StringTable::localizable(), test.device().strings());
    EXPECT_EQ(platform::foundation::localized("ELVO_TITLE"), "Elvo");
    EXPECT_EQ(platform::foundation::localized("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(
        platform::foundation::localizedFormat("BV_ELVO_AND_DEVICE_LANGUAGE_MISMATCH",
                                              {"French", "German"}),
        "To use Lumora, set your device language (French) and Elvo's language (German) to the "
        "same language.");
}

// Every text of the shipped table takes its values as texts only: a "%d" or "%s" would be shown
// as written, never filled.
TEST(StringTable, ThePaneTableUsesOnlyTextPlaceholders) {
    auto result = StringTable::loadFile(platform::sim::SimDevice::resourcesDirectory() /
                                        "Localizable.strings");
    ASSERT_TRUE(result.table) << result.error;
    // Matches "%@", the same with a position from 1 such as "%1$@", and "%%". With these taken
    // out, "%1$@ of %%" leaves " of ", while "%d" stays whole and its "%" is found.
    const std::regex placeholders("%(@|[1-9][0-9]*\\$@|%)");
    for (const auto& [key, text] : result.table->entries()) {
        EXPECT_EQ(std::regex_replace(text, placeholders, "").find('%'), std::string::npos) << key;
        // regex_match needs the whole key to fit, so a single lower-case letter or space fails it.
        EXPECT_TRUE(std::regex_match(key, std::regex("[A-Z0-9_]+"))) << key;
    }
}

}  // namespace
