// Markup escaping of text (see markup_escape.h).
#include "common/markup_escape.h"

namespace corvane::common {

// Copies the text byte by byte, writing eight special characters as references. The output is
// never read again, so an "&" just written is not escaped twice: "a<b" becomes "a&lt;b", not
// "a&amp;lt;b".
std::string MarkupEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace corvane::common
