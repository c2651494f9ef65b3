// A text put into an RTF body as plain text: the characters RTF gives a
// meaning escaped, so a value from the user's data reads back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace corvane::common {

// "\", "{" and "}" get a backslash, a character above 127 becomes "\uN?"
// (its UTF-16 units as signed 16-bit numbers), a byte that is not UTF-8
// becomes "\'hh"; everything else unchanged.
std::string RtfEscape(std::string_view text);

}  // namespace corvane::common
