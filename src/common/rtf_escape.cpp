// RtfEscape: a text from the user's data written as RTF text, so it reads
// back as the same characters and never adds control words or groups.
#include "common/rtf_escape.h"

#include <cstdint>
#include <string>

#include "platform/runtime/utf8.h"

namespace corvane::common {

// A value as RTF text: a backslash and the braces are control characters
// and get a backslash; a character above 127 becomes "\\uN?" (N its UTF-16
// unit as a signed 16-bit number, a character beyond the first plane as two
// such units, "?" what a reader without Unicode shows); a byte that is not
// valid UTF-8 keeps its value as "\\'hh".
std::string RtfEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto unit = [&out](uint32_t value) {
    out += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(value))) + "?";
  };
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    const char32_t ch = runtime::utf8::DecodeAt(text, i, length);
    i += length;
    if (ch >= runtime::utf8::kStrayBase) {
      static constexpr char kHex[] = "0123456789abcdef";
      const auto byte = static_cast<uint32_t>(ch - runtime::utf8::kStrayBase);
      out += "\\'";
      out += kHex[(byte >> 4) & 0xF];
      out += kHex[byte & 0xF];
    } else if (ch == '\\' || ch == '{' || ch == '}') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x10000) {
      unit(ch);
    } else {
      const uint32_t rest = ch - 0x10000;
      unit(0xD800 + (rest >> 10));
      unit(0xDC00 + (rest & 0x3FF));
    }
  }
  return out;
}

}  // namespace corvane::common
