// Markup escaping: exactly the characters XML and HTML give a meaning, and
// the three whitespace characters an attribute value would fold.
#include "common/markup_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane::common {
namespace {

TEST(MarkupEscape, EscapesExactlyWhatMarkupCannotHoldAsText) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"FirstName", "FirstName"},
      {"Name & Co", "Name &amp; Co"},
      {"<b>Tag</b>", "&lt;b&gt;Tag&lt;/b&gt;"},
      {"\"Quote\"", "&quot;Quote&quot;"},
      {"It's", "It&#39;s"},
      {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
      {"&amp;", "&amp;amp;"},
      {"\xC3\x9Cn\xC3\xAF", "\xC3\x9Cn\xC3\xAF"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkupEscape(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace corvane::common
