#pragma once

#include <map>
#include <string>
#include <string_view>

namespace elvo {

// The name=value pieces of a deep-link key: after the first "?" when there is one, split at
// every "&"; a piece that is not exactly one name, one "=" and one value is skipped, and a later
// value replaces an earlier one of the same name. Names and values are kept as they stand.
std::map<std::string, std::string> queryParameters(std::string_view from);

}  // namespace elvo
