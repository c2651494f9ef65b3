// UTF-8, UTF-16LE and Windows-1252 conversions for the registry files.
#include "platform/win/text_encoding.h"

#include <cstdint>
#include <cstring>

#include <array>

#include "platform/runtime/utf8.h"

namespace corvane::win {
namespace {

// Low byte first, whatever the machine's own byte order: 0x20AC is written as AC 20.
void AppendUnit(std::string& out, uint16_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// The code points of 0x80 to 0x9F in Windows-1252.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time.
    if (i + 8 <= s.size()) {
      uint64_t word = 0;
      std::memcpy(&word, s.data() + i, 8);
      // ASCII bytes have the top bit clear, so one mask tests all eight. On a miss the code below
      // takes one character, and the next round tries eight bytes again.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    auto b = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t min;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b < 0xE0) {
      extra = 1;
      min = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      extra = 2;
      min = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
      extra = 3;
      min = 0x10000;
    } else {
      // Refuses a continuation byte in first place, C0 and C1 (which could only start overlong
      // forms) and F5 upwards (beyond 0x10FFFF).
      return false;
    }
    char32_t cp = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k <= static_cast<size_t>(extra); ++k) {
      if (i + k >= s.size())
        return false;
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80)
        return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 81 81 decodes to 0x41, below the three-byte
    // minimum 0x800, and ED A0 80 decodes to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), one per character: C3 A9 counts as
// 1.
size_t CharCount(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  }
  return n;
}

std::optional<std::string> Utf16LeToUtf8(std::string_view bytes) {
  if (bytes.size() % 2 != 0)
    return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](size_t i) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 2 >= bytes.size())
        return std::nullopt;
      uint16_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF)
        return std::nullopt;
      // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      // The extra step of 2 below skips the low half, which would otherwise be refused as
      // unpaired.
      runtime::utf8::Append(out,
                            0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    } else {
      runtime::utf8::Append(out, u);
    }
  }
  return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  // Enough for any valid text: one to three bytes become one unit, and four bytes become two.
  out.reserve(utf8.size() * 2);
  size_t i = 0;
  while (i < utf8.size()) {
    size_t length = 1;
    char32_t cp = runtime::utf8::DecodeAt(utf8, i, length);
    i += length;
    if (cp >= 0x10000) {
      // The inverse of the pairing in Utf16LeToUtf8: 0x1F600 less 0x10000 is 0xF600, whose upper
      // ten bits 0x3D give D83D and lower ten 0x200 give DE00.
      cp -= 0x10000;
      AppendUnit(out, static_cast<uint16_t>(0xD800 + (cp >> 10)));
      AppendUnit(out, static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      AppendUnit(out, static_cast<uint16_t>(cp));
    }
  }
  return out;
}

char32_t Cp1252CodePoint(uint8_t byte) {
  if (byte >= 0x80 && byte < 0xA0)
    return kCp1252High[byte - 0x80];
  return byte;
}

// Outside 0x80 to 0x9F byte and code point are equal; the rest are searched in the table, so
// 0x20AC at position 0 gives 0x80.
std::optional<uint8_t> Cp1252Byte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100))
    return static_cast<uint8_t>(codePoint);
  for (size_t k = 0; k < kCp1252High.size(); ++k) {
    // The table holds 0x81 at position 1, so without the range test that control would be found
    // and returned as a byte.
    if (kCp1252High[k] == codePoint && (codePoint < 0x80 || codePoint >= 0xA0))
      return static_cast<uint8_t>(0x80 + k);
  }
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes)
    runtime::utf8::Append(out, Cp1252CodePoint(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace corvane::win
