#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::foundation {

// Fills the placeholders of a localised format with texts: "%@" takes the next argument, "%1$@"
// the first, "%2$@" the second, and "%%" is a percent sign. Arguments are copied in as they are,
// never read as a format, so a "%@" or "%s" inside one stays literal. A placeholder without its
// argument gives the empty text; any other "%" sequence of the format stays as written.
std::string formatText(std::string_view format, std::span<const std::string_view> arguments);
std::string formatText(std::string_view format, std::initializer_list<std::string_view> arguments);
std::string formatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace platform::foundation
