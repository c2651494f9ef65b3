// UTF-8 decoding and encoding, and the case tables of the text rules (Latin,
// Greek, Cyrillic, Armenian, Latin Extended Additional and full-width Latin).
#include "platform/runtime/utf8.h"

namespace corvane::runtime::utf8 {

namespace {

// Tells whether b has the form 10xxxxxx, which a UTF-8 sequence uses for the bytes after its
// first.
bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// True when c lies in [first, last] and has the given parity (0 even, 1 odd).
bool InPairs(char32_t c, char32_t first, char32_t last, unsigned parity) {
  return c >= first && c <= last && (c & 1u) == parity;
}

}  // namespace

// The first byte sets how many bytes follow, its own payload bits and the smallest code that
// length may hold. The caller must keep i below s.size(), since s[i] is read unchecked. E2 82 AC
// gives 0x02, then 0x82, then 0x20AC, with length 3.
char32_t DecodeAt(std::string_view s, size_t i, size_t& length) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // Each failure takes one byte only, so decoding resumes at the next byte and no byte is lost.
  auto stray = [&] {
    length = 1;
    return kStrayBase + b0;
  };
  if (b0 < 0x80) {
    length = 1;
    return b0;
  }
  size_t need = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    need = 1;
    code = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    need = 2;
    code = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    need = 3;
    code = b0 & 0x07;
    minimum = 0x10000;
  } else {
    // A continuation byte with no lead before it (0x80 to 0xBF) and the bytes 0xF8 to 0xFF end
    // here.
    return stray();
  }
  // i + need is the index of the sequence's last byte. E2 82 at the end of a text fails here and
  // becomes two stray characters.
  if (i + need >= s.size())
    return stray();
  for (size_t k = 1; k <= need; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(b))
      return stray();
    code = (code << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and codes past the Unicode range are refused. C0 80 would otherwise
  // decode to 0 and be written back as one byte, and F4 90 80 80 would give 0x110000, the same
  // value as stray byte 0.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return stray();
  length = need + 1;
  return code;
}

Characters Decode(std::string_view s) {
  Characters out;
  // A character takes at least one byte, so the byte count is enough room for both vectors.
  out.codes.reserve(s.size());
  out.offsets.reserve(s.size() + 1);
  size_t i = 0;
  while (i < s.size()) {
    size_t length = 1;
    out.offsets.push_back(i);
    out.codes.push_back(DecodeAt(s, i, length));
    i += length;
  }
  // Character k covers the bytes from offsets[k] up to offsets[k + 1], and this closing entry
  // makes that hold for the last one too. An empty text has no codes and the single offset 0.
  out.offsets.push_back(s.size());
  return out;
}

// The inverse of DecodeAt: strays are tested first and go out as their one original byte, so
// encoding decoded codes restores the text exactly.
void Append(std::string& out, char32_t c) {
  if (c >= kStrayBase) {
    out.push_back(static_cast<char>(c - kStrayBase));
  } else if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // 0xE9 becomes C3 A9: its top bits 3 go into the lead byte and its low six bits 0x29 into the
    // second.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(const std::vector<char32_t>& codes) {
  std::string out;
  out.reserve(codes.size());
  for (char32_t c : codes)
    Append(out, c);
  return out;
}

// Maps one code point to one code point, and returns a character outside the ranges below
// unchanged.
char32_t ToLower(char32_t c) {
  if (c < 0x80)
    return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
    return c + 0x20;
  if (c == 0x178)
    return 0xFF;
  if (c == 0x130)
    return 'i';
  // Here capital and small letter are neighbours, but which parity is the capital changes between
  // ranges: 0x100 is a capital, and so is 0x139. 0x138 and 0x149 belong to no pair and are left
  // out.
  if (InPairs(c, 0x100, 0x12F, 0) || InPairs(c, 0x132, 0x137, 0) || InPairs(c, 0x139, 0x148, 1) ||
      InPairs(c, 0x14A, 0x177, 0) || InPairs(c, 0x179, 0x17E, 1))
    return c + 1;
  if (c == 0x386)
    return 0x3AC;
  if (c >= 0x388 && c <= 0x38A)
    return c + 37;
  if (c == 0x38C)
    return 0x3CC;
  if (c == 0x38E || c == 0x38F)
    return c + 63;
  // 0x3A2 is skipped because it is no letter; adding 0x20 would turn it into the final sigma
  // 0x3C2.
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB))
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F)
    return c + 0x50;
  if (c >= 0x410 && c <= 0x42F)
    return c + 0x20;
  if (InPairs(c, 0x460, 0x481, 0) || InPairs(c, 0x48A, 0x4BF, 0) || InPairs(c, 0x4C1, 0x4CE, 1) ||
      InPairs(c, 0x4D0, 0x52F, 0))
    return c + 1;
  if (c >= 0x531 && c <= 0x556)
    return c + 0x30;
  if (InPairs(c, 0x1E00, 0x1E95, 0) || InPairs(c, 0x1EA0, 0x1EFF, 0))
    return c + 1;
  if (c >= 0xFF21 && c <= 0xFF3A)
    return c + 0x20;
  return c;
}

// Fold is this function, so a change here also changes which texts compare equal under
// Compare::Text.
char32_t ToUpper(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
    return c - 0x20;
  if (c == 0xFF)
    return 0x178;
  // Dotless i and plain i share the capital I, so text compare takes them as equal.
  if (c == 0x131)
    return 'I';
  if (InPairs(c, 0x101, 0x12F, 1) || InPairs(c, 0x133, 0x137, 1) || InPairs(c, 0x13A, 0x148, 0) ||
      InPairs(c, 0x14B, 0x177, 1) || InPairs(c, 0x17A, 0x17E, 0))
    return c - 1;
  if (c == 0x3AC)
    return 0x386;
  if (c >= 0x3AD && c <= 0x3AF)
    return c - 37;
  if (c == 0x3CC)
    return 0x38C;
  if (c == 0x3CD || c == 0x3CE)
    return c - 63;
  // Final sigma and ordinary sigma (0x3C3) have the same capital, so they fold alike. ToLower
  // gives back 0x3C3 for both.
  if (c == 0x3C2)
    return 0x3A3;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB))
    return c - 0x20;
  if (c >= 0x430 && c <= 0x44F)
    return c - 0x20;
  if (c >= 0x450 && c <= 0x45F)
    return c - 0x50;
  if (InPairs(c, 0x461, 0x481, 1) || InPairs(c, 0x48B, 0x4BF, 1) || InPairs(c, 0x4C2, 0x4CE, 0) ||
      InPairs(c, 0x4D1, 0x52F, 1))
    return c - 1;
  if (c >= 0x561 && c <= 0x586)
    return c - 0x30;
  if (InPairs(c, 0x1E01, 0x1E95, 1) || InPairs(c, 0x1EA1, 0x1EFF, 1))
    return c - 1;
  if (c >= 0xFF41 && c <= 0xFF5A)
    return c - 0x20;
  return c;
}

}  // namespace corvane::runtime::utf8
