/*
 * Runs queryParameters over a table of raw texts and compares the resulting name-to-value map with
 * the expected one.
 */
#include "extension/QueryParameters.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace elvo {
namespace {

struct QueryCase {
    std::string text;
    std::map<std::string, std::string> parameters;
};

class QueryParameters : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryParameters, KeepsExactlyTheNameValuePieces) {
    EXPECT_EQ(queryParameters(GetParam().text), GetParam().parameters) << GetParam().text;
}

// Without a "?" the whole text is split at "&". A piece counts only with exactly one "=", so the
// first row drops the empty piece, "c" and "d=1=2" but keeps "=e" under an empty name. A repeated
// name keeps its last value. The row with a null character passes its length, 10, because the text
// would otherwise end at the null.
INSTANTIATE_TEST_SUITE_P(
    Texts, QueryParameters,
    ::testing::Values(QueryCase{"x?a=1&&b=2&c&d=1=2&=e", {{"a", "1"}, {"b", "2"}, {"", "e"}}},
                      QueryCase{"ExternalAIModel&path=a&x=b", {{"path", "a"}, {"x", "b"}}},
                      QueryCase{"ExternalAIModel", {}}, QueryCase{"", {}}, QueryCase{"?", {}},
                      QueryCase{"a=1&a=2", {{"a", "2"}}},
                      // Only the first "?" separates; later ones belong to the pieces.
                      QueryCase{"k?a=1?b&c=3", {{"a", "1?b"}, {"c", "3"}}},
                      QueryCase{"a=", {{"a", ""}}}, QueryCase{"=", {{"", ""}}},
                      // Kept as they stand: no decoding, no trimming, case kept.
                      QueryCase{"k?Name=%41+b& x = y ", {{"Name", "%41+b"}, {" x ", " y "}}},
                      QueryCase{std::string("k?a=\0b&c=d", 10),
                                {{"a", std::string("\0b", 2)}, {"c", "d"}}}));

}  // namespace
}  // namespace elvo
