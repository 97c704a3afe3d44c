#pragma once

#include <string>
#include <string_view>

namespace platform::foundation {

// The text in its canonical composed form, so that canonically equivalent texts are equal.
// Comparing two such UTF-8 texts as plain strings orders them by Unicode code point, not by a
// locale's collation: "Z" sorts before "a".
std::string canonicallyComposed(std::string_view text);

}  // namespace platform::foundation
