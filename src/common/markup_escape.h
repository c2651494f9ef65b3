// Text put into XML or HTML as character data or an attribute value: the
// characters markup gives a meaning written as references, so a name or a
// title from the user's data reads back as the same text and never adds
// markup of its own.
#pragma once

#include <string>
#include <string_view>

namespace corvane::common {

// "&", "<", ">", the two quotes, and tab, line feed and carriage return
// (which an attribute value would otherwise fold into blanks) as references;
// everything else, UTF-8 included, unchanged.
std::string MarkupEscape(std::string_view text);

}  // namespace corvane::common
